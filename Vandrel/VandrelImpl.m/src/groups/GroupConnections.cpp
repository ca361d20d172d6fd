#include "groups/GroupConnections.h"

#include "ZemIModelEvents.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvChecks.h"
#include "moving/SingleMove.h"
#include "ports/Neighbours.h"
#include "routes/RouteMementos.h"
#include "routes/ZemEOrvRouteDescriptionAccess/ZemEOrvRouteDescriptionAccess.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

/// The move operator loads no ring of joined symbols, and so refuses a port that is joined into one.
bool IsJoinedIntoRing(const ZemIOrvPortAccess_var& port)
{
    ZemListValZemBaseUnknown_var linked;
    CollectLinkedPorts(port, linked);
    return !linked.IsEmpty() && CarriesARing(port->GetOwner());
}

/// In an old view the move operator recomputes the routes, but it writes only those that it finds changed, and it may
/// find none where the port's end moves less than its tolerance or where its origin comes to the former connection
/// point. So in every view each route reads its ends again, which is all that the routes of a port joined into a ring
/// get there.
HRESULT UpdatePort(const ZemIOrvPort_var& port, bool isOldView)
{
    ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    if (isOldView && !IsJoinedIntoRing(port)) ORV_PASS_FAILURE(RecomputeRoutesAt(port));

    ZemListValZemBaseUnknown_var routes;
    port->GetConnectedRoutes(routes);
    for (const ZemIOrvRouteDescriptionAccess_var route : routes) {
        ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        route->ApplyModification();
        ORV_CHECK_HANDLE(ZemDispatch(ZemModify{route}), E_UNEXPECTED);
    }
    return S_OK;
}

HRESULT UpdateSymbol(const ZemIOrvSymbolAccess_var& symbol, bool isOldView)
{
    HRESULT result = S_OK;
    for (const ZemBaseUnknown_var& port : symbol->GetPorts())
        if (FAILED(UpdatePort(port, isOldView))) result = E_UNEXPECTED;
    if (isOldView || FAILED(result)) return result;

    const ZemIOrvSpreadTransformation_var spread = symbol;
    ORV_CHECK_HANDLE(spread, E_UNEXPECTED);
    spread->Transform({});
    return S_OK;
}

} // namespace

HRESULT UpdateConnectionsOf(const ZemListValZemBaseUnknown_var& members)
{
    // The members have their new place by now, so one that fails must not leave the routes of the others behind.
    HRESULT result = S_OK;
    for (const ZemBaseUnknown_var& member : members) {
        if (const ZemIOrvGroupAccess_var group = member) group->UpdateConnections();
        if (const ZemIOrvSymbolAccess_var symbol = member) {
            const ZemIOrvVersion_var view = ViewOf(symbol);
            ORV_CHECK_HANDLE(view, S_OK);
            int version = 0;
            ORV_CHECK_CALL(view->GetVersion(version), S_OK);
            if (FAILED(UpdateSymbol(symbol, version < ZemIOrvVersion::kAutomaticRoutes))) result = E_UNEXPECTED;
        }
    }
    return result;
}

void RefreshRoutesOfSymbolsInOnUndo(const ZemBaseUnknown_var& group)
{
    ZemListValZemBaseUnknown_var symbols;
    Forward(group.Get(), &ZemIOrvSymbolSet::GetSymbols, symbols, true);
    for (const ZemIOrvSymbolAccess_var symbol : symbols) {
        if (!symbol) continue;
        for (const ZemIOrvPort_var port : symbol->GetPorts()) {
            ZemListValZemBaseUnknown_var routes;
            if (port) port->GetConnectedRoutes(routes);
            for (const ZemBaseUnknown_var& route : routes)
                if (ZemEOrvRouteDescriptionAccess* const description = ZemEOrvRouteDescriptionAccess::Of(route))
                    RecordModifyMemento(*description);
        }
    }
}
