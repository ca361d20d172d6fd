/*
 * Leads from a route end to the route that is its father; the presence of this interface is what
 * marks a route end.
 */
#include "ZemIOrvExtremity.h"
#include "ZemIOrvRoute.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "support/Features.h"

/// Tells route ends from ports.
class ZemEOrvExtremity final : public ZemIOrvExtremity {
public:
    ZemIOrvRoute_var GetRoute() override
    {
        ZemIOrvRoute_var route = FatherOf(this);
        ORV_CHECK_HANDLE(route, {});
        return route;
    }
};

ZEM_REGISTER_BOA(ZemEOrvExtremity, ZemIOrvExtremity, CodeExtension, "OrvExtremity");
