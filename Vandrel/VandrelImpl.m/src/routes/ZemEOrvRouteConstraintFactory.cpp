/*
 * Creates a constraint beside the route, gives it its line and inserts it into the route's list.
 * The new object is answered only when each step has succeeded; otherwise the handle is null.
 */
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteConstraintSet.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemRegistration.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/Views.h"

/// Makes a vector constraint and lists it with its route, without rebuilding the route.
class ZemEOrvRouteConstraintFactory final : public ZemIOrvRouteConstraintFactory {
public:
    ZemIOrvRouteVectorConstraint_var CreateVectorConstraint(const ZemMathPoint2D& origin,
                                                            const ZemMathVector2D& direction, int index) override
    {
        ZemListValZemBaseUnknown_var constraints;
        ORV_CHECK_CALL(Forward(this, &ZemIOrvRouteConstraintManagerAccess::GetConstraints, constraints), {});
        // Tested before anything is made, so a bad position, direction or index leaves no new
        // object behind. With three constraints listed, the indexes 0 to 3 pass.
        ORV_CHECK(index >= 0 && index <= constraints.Size() && FitsInView(FrameOfMembersInView(ViewOf(this)), origin) &&
                      IsFinite(direction),
                  {});

        const ZemIOrvRouteVectorConstraint_var constraint = InstantiateBeside(this, "OrvRouteVectorCst");
        ORV_CHECK_HANDLE(constraint, {});
        // The line is set before the insertion, so the list does not receive a constraint that has
        // none.
        ORV_CHECK_CALL(constraint->SetVector(origin, direction), {});
        ORV_CHECK_CALL(Forward(this, &ZemIOrvRouteConstraintSet::InsertConstraint, constraint, index), {});
        return constraint;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteConstraintFactory, ZemIOrvRouteConstraintFactory, CodeExtension, "OrvRoute");
