/*
 * Detaches a port from all that is connected to it. Route ends go first, one by one, each put back
 * where it was; DisconnectAll then breaks the connections that remain.
 */
#include "deletion/PortRelease.h"

#include "ZemIOrvExtremity.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "services/EndGeometry.h"
#include "support/Forwarding.h"

namespace {

HRESULT FreeInPlace(const ZemIOrvExtremity_var& extremity)
{
    const ZemBaseUnknown_var route = extremity->GetRoute();
    ORV_CHECK_HANDLE(route, E_UNEXPECTED);
    const RouteEnd endA = RouteEnd::A(route);
    // An extremity that is not end A is taken to be end B.
    const RouteEnd end = endA.GetFeature() == extremity ? endA : RouteEnd::B(route);

    // Disconnecting puts an end on its connection point, but a stacked route ends beside that.
    ZemMathPoint2D position;
    ORV_PASS_FAILURE(ReadPositionInView(end, position));
    ORV_PASS_FAILURE(end.Disconnect());
    ORV_PASS_FAILURE(end.PlaceInView(position));
    return ForwardChecked(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
}

} // namespace

HRESULT ReleasePort(const ZemIOrvPortAccess_var& port)
{
    ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var components;
    ORV_CHECK_CALL(port->GetConnectedComponents(components), E_UNEXPECTED);
    // Components that are not route ends convert to null and are left to DisconnectAll. A failure
    // stops here, with the earlier ends already freed.
    for (const ZemIOrvExtremity_var end : components)
        if (end) ORV_PASS_FAILURE(FreeInPlace(end));
    ORV_CHECK_CALL(port->DisconnectAll(), E_UNEXPECTED);
    return S_OK;
}
