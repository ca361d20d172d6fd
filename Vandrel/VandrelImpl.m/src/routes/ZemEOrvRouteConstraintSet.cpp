/*
 * Checks the position and writes one constraint link into the route's list, leaving path and
 * events to the caller.
 */
#include "ZemIOrvRouteConstraintSet.h"
#include "ZemRegistration.h"
#include "routes/RouteAttributes.h"
#include "support/OrvAttribute.h"

/// Puts a constraint into the list of its route; index 0 appends.
class ZemEOrvRouteConstraintSet final : public ZemIOrvRouteConstraintSet {
public:
    HRESULT InsertConstraint(const ZemBaseUnknown_var& constraint, int index) override
    {
        const OrvAttribute list{this, RouteAttributes::kConstraints};
        // An empty list takes index 0 only; with two entries, 0, 1 and 2 pass.
        ORV_CHECK(index >= 0 && index <= list.Size(), E_UNEXPECTED);
        return index == 0 ? list.SetLink(constraint) : list.InsertLink(constraint, index);
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteConstraintSet, ZemIOrvRouteConstraintSet, DataExtension, "OrvRoute");
