#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRoute.h"
#include "ZemITamUpgrade.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemRegistration.h"
#include "ports/Directions.h"
#include "support/Forwarding.h"

namespace {

/// Takes the stored direction from a connected route end, which then follows its connection point.
HRESULT ResetOrientation(const ZemIOrvExtremity_var& end)
{
    const ZemIOrvRoute_var route = end->GetRoute();
    ORV_CHECK_HANDLE(route, E_UNEXPECTED);
    if (route->GetExtremityA() == end)
        route->ResetExtremityAOrientation();
    else if (route->GetExtremityB() == end)
        route->ResetExtremityBOrientation();
    else
        ORV_REPORT_REFUSAL("Extrimity is not from the retrieved route");
    return S_OK;
}

} // namespace

/// Gives a port one connection point for each direction in which its routes leave, all at the place of the main one.
class ZemEOrvPortTamUpgrade final : public ZemITamUpgrade {
public:
    HRESULT Upgrade() override
    {
        const ZemIOrvPortAccess_var port = this;
        ORV_CHECK_HANDLE(port, E_UNEXPECTED);
        int version = 0;
        ORV_CHECK_CALL(port->GetVersion(version), E_UNEXPECTED);
        if (ZemIOrvExtremity_var{this} || HasSeveralPoints()) return S_OK;

        ZemMathVector2D direction;
        ZemMathPoint2D position;
        ZemListValZemBaseUnknown_var components;
        ORV_CHECK_CALL(port->GetOrientation(direction), E_UNEXPECTED);
        ORV_CHECK_CALL(port->GetConnectionPointPosition(position), E_UNEXPECTED);
        ORV_CHECK_CALL(port->GetConnectedComponents(components), E_UNEXPECTED);
        ORV_CHECK_CALL(port->DisconnectAll(), E_UNEXPECTED);

        if (version < kConnectionPointVersion) {
            ORV_CHECK_CALL(port->SetVersion(kConnectionPointVersion), E_UNEXPECTED);
            if (!IsDirection(direction.Normalized())) direction = kDefaultPortDirection;
            ORV_CHECK_HANDLE(FindOrCreatePoint(this, direction, position), E_UNEXPECTED);
        }
        // What cannot be connected again is reported, and keeps none of the others from their connection point.
        HRESULT reconnected = S_OK;
        for (const ZemBaseUnknown_var& component : components) {
            if (!ZemIOrvConnectionPointAccess_var{component}) {
                ORV_REPORT_NULL_HANDLE();
                reconnected = E_UNEXPECTED;
                continue;
            }
            ORV_PASS_FAILURE(Reconnect(component, position));
        }
        return reconnected;
    }

private:
    bool HasSeveralPoints()
    {
        ZemListValZemBaseUnknown_var points;
        if (const ZemIOrvConnectionPointManager_var manager = this) manager->GetConnectionPoints(points);
        return points.Size() > 1;
    }

    /// The direction that a route end stores, in the frame of the port; (0, 0) when it has none.
    ZemMathVector2D DirectionOf(const ZemIOrvPortAccess_var& end)
    {
        ZemMathVector2D inView;
        if (end->GetOrientation(inView) != S_OK) return {};
        ZemMathTransformation2D toView;
        ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(this, toView);
        return (toView.Inverse() * inView).Normalized();
    }

    HRESULT Reconnect(const ZemBaseUnknown_var& component, const ZemMathPoint2D& position)
    {
        const ZemIOrvExtremity_var end = component;
        const ZemMathVector2D direction = end ? DirectionOf(end) : ZemMathVector2D{};

        // The port stands for its main connection point.
        const ZemBaseUnknown_var target = IsDirection(direction) ? FindOrCreatePoint(this, direction, position) : this;
        ORV_PASS_FAILURE(ForwardChecked(component.Get(), &ZemIOrvConnectionPointAccess::Connect, target));
        return end ? ResetOrientation(end) : S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvPortTamUpgrade, ZemITamUpgrade, CodeExtension, "OrvPortInstance");
