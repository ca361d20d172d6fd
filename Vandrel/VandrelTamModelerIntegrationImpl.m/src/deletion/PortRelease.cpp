#include "deletion/PortRelease.h"

#include "ZemIOrvExtremity.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "routes/RouteEnd.h"
#include "support/Forwarding.h"

namespace {

HRESULT FreeInPlace(const ZemIOrvExtremity_var& end)
{
    const ZemBaseUnknown_var route = end->GetRoute();
    ORV_CHECK_HANDLE(route, E_UNEXPECTED);
    const RouteEnd endA = RouteEnd::A(route);
    ORV_PASS_FAILURE((endA.GetFeature() == end ? endA : RouteEnd::B(route)).Disconnect());
    return ForwardChecked(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
}

} // namespace

HRESULT ReleasePort(const ZemIOrvPortAccess_var& port)
{
    ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var components;
    ORV_CHECK_CALL(port->GetConnectedComponents(components), E_UNEXPECTED);
    for (const ZemIOrvExtremity_var end : components)
        if (end) ORV_PASS_FAILURE(FreeInPlace(end));
    ORV_CHECK_CALL(port->DisconnectAll(), E_UNEXPECTED);
    return S_OK;
}
