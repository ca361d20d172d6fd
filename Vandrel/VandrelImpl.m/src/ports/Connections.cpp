#include "ports/Connections.h"

#include "ZemIOrvExtremity.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ports/PortAttributes.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

using OrvPortAttributes::kConnectedComponents;

namespace {

HRESULT AddConnectedComponent(const ZemBaseUnknown_var& side, const ZemBaseUnknown_var& other)
{
    const OrvAttribute connections{side, kConnectedComponents};
    return connections.GetLinks().Contains(other) ? S_OK : connections.SetLink(other);
}

/// `side` has forgotten `other` already, so the call that comes back from there ends the exchange. A document may give
/// `other` a data version under which it looks for its links elsewhere than where it keeps them, as a route end of the
/// version of ports with connection points does; it then forgets nothing, and its record is taken out here, so that
/// no link is left that only one side lists.
HRESULT AskToDisconnect(const ZemIOrvConnectionPointAccess_var& other, const ZemBaseUnknown_var& side)
{
    ORV_CHECK_HANDLE(other, E_UNEXPECTED);
    ORV_CHECK_CALL(other->Disconnect(side), E_UNEXPECTED);
    if (const OrvAttribute kept{other, kConnectedComponents}; kept.GetLinks().Contains(side))
        ORV_PASS_FAILURE(kept.RemoveLink(side));
    return S_OK;
}

} // namespace

HRESULT FindSideOf(const ZemBaseUnknown_var& component, ZemIOrvConnectionPointAccess_var& side)
{
    if (const ZemIOrvPortAccess_var port = component)
        ORV_CHECK_CALL(port->GetConnectionPoint(side), E_UNEXPECTED);
    else
        side = component;
    return S_OK;
}

HRESULT AppendConnections(const ZemBaseUnknown_var& side, ZemListValZemBaseUnknown_var& components)
{
    return OrvAttribute{side, kConnectedComponents}.AppendLinksTo(components);
}

HRESULT RecordConnection(const ZemBaseUnknown_var& side, const ZemBaseUnknown_var& other)
{
    ORV_CHECK_HANDLE(side && other, E_UNEXPECTED);
    ORV_PASS_FAILURE(AddConnectedComponent(side, other));
    return AddConnectedComponent(other, side);
}

HRESULT BreakConnection(const ZemBaseUnknown_var& side, const ZemIOrvConnectionPointAccess_var& other)
{
    ORV_PASS_FAILURE(OrvAttribute(side, kConnectedComponents).RemoveLink(other));
    return AskToDisconnect(other, side);
}

HRESULT BreakAllConnections(const ZemBaseUnknown_var& side, Unreachable unreachable)
{
    const OrvAttribute connections{side, kConnectedComponents};
    const ZemListValZemBaseUnknown_var former = connections.GetLinks();
    ORV_PASS_FAILURE(connections.Unset());
    // The list is gone already, so each member that is left listing `side` would keep a one-sided record.
    HRESULT result = former.IsEmpty() ? S_FALSE : S_OK;
    for (const ZemIOrvConnectionPointAccess_var other : former) {
        if (!other) {
            ORV_REPORT_NULL_HANDLE();
            if (unreachable == Unreachable::Fail) result = E_UNEXPECTED;
            continue;
        }
        ORV_PASS_FAILURE(AskToDisconnect(other, side));
    }
    return result;
}

HRESULT CollectRoutes(const ZemIOrvConnectionPointAccess_var& point, ZemListValZemBaseUnknown_var& routes)
{
    ORV_CHECK_HANDLE(point, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var components;
    ORV_CHECK_CALL(point->GetConnectedComponents(components), E_UNEXPECTED);
    for (const ZemIOrvExtremity_var end : components) {
        if (!end) continue;
        const ZemBaseUnknown_var route = end->GetRoute();
        ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        routes.Append(route);
    }
    return S_OK;
}

void RefreshRoutesAt(const ZemBaseUnknown_var& port)
{
    ZemListValZemBaseUnknown_var routes;
    Forward(port.Get(), &ZemIOrvPort::GetConnectedRoutes, routes);
    for (const ZemBaseUnknown_var& route : routes)
        Forward(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
}

int RankOfEnd(const ZemBaseUnknown_var& end, const ZemListValZemBaseUnknown_var& components)
{
    const auto isEnd = [](const ZemIOrvExtremity_var& component) { return static_cast<bool>(component); };
    return static_cast<int>(std::count_if(components.begin(), components.begin() + components.Locate(end), isEnd));
}
