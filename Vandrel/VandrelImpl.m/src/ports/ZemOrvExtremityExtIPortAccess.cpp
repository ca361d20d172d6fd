#include "ZemIOrvContextAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ports/ZemOrvPortAccessAdapter.h"
#include "support/Views.h"

/// A route end as a port that is its own connection point, for good.
class ZemOrvExtremityExtIPortAccess final : public ZemOrvPortAccessAdapter {
public:
    using ZemOrvPortAccessAdapter::SetPosition;

    /// A free end stands directly in the view, which multiplies its position by its scale.
    HRESULT SetPosition(const double& x, const double& y)
    {
        const ZemIOrvContextAccess_var context = this;
        ORV_CHECK_HANDLE(context, E_UNEXPECTED);
        const ZemMathPoint2D former = context->GetTransformation().GetOrigin();
        ORV_CHECK(FitsInView(FrameOfMembersInView(ViewOf(this)), {x, y}, former), E_UNEXPECTED);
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
