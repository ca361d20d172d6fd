#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ports/ZemOrvPortAccessAdapter.h"

/// A route end as a port that is its own connection point, for good.
class ZemOrvExtremityExtIPortAccess final : public ZemOrvPortAccessAdapter {
public:
    using ZemOrvPortAccessAdapter::SetPosition;

    HRESULT SetPosition(const double& x, const double& y)
    {
        ORV_PASS_FAILURE(WritePosition(x, y));
        const ZemIOrvRouteDescriptionAccess_var route = GetOwner();
        ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        route->ApplyModification();
        return S_OK;
    }

    HRESULT SetVersion(const int& version)
    {
        ORV_CHECK(version < kConnectionPointVersion, E_UNEXPECTED);
        return ZemOrvPortAccessAdapter::SetVersion(version);
    }
};

ZEM_REGISTER_TIE_UNDER_INTERFACE(ZemOrvExtremityExtIPortAccess, ZemIOrvPortAccess, DataExtension, "OrvExtremity");
