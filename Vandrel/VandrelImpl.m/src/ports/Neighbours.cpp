/*
 * Walks from a port or symbol to what is joined to it. CollectFarPorts turns connected components
 * into their ports and sorts route ends from ordinary ports; the symbol walks start from the
 * owners of those ports and leave the rest to ZemOrvSymbolServices. The port passed to that
 * service is the one that the walk must not go through, and null sets no such limit.
 */
#include "ports/Neighbours.h"

#include "ZemIOrvExtremity.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvSymbolServices.h"
#include "support/Forwarding.h"

namespace {

HRESULT CollectFarPorts(const ZemIOrvPortAccess_var& port, bool routeEnds, ZemListValZemBaseUnknown_var& farPorts)
{
    ZemListValZemBaseUnknown_var components;
    ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemIOrvPortAccess::GetConnectedComponents, components));
    for (const ZemBaseUnknown_var& component : components) {
        const ZemIOrvPortAccess_var farPort = PortBehind(component);
        // One component without a port ends the whole collection; ports found before it stay in
        // `farPorts`, so callers that ignore the result work with those.
        if (!farPort) return E_UNEXPECTED;
        // The test for the extremity interface is compared with `routeEnds`, so one loop serves
        // both callers: true keeps route ends, false keeps the others.
        if (static_cast<bool>(ZemIOrvExtremity_var{farPort}) == routeEnds) farPorts.Append(farPort);
    }
    return S_OK;
}

} // namespace

ZemIOrvPortAccess_var PortBehind(const ZemIOrvConnectionPointAccess_var& connected)
{
    ORV_CHECK_HANDLE(connected, {});
    ZemIOrvPortAccess_var port = connected->GetPort();
    ORV_CHECK_HANDLE(port, {});
    return port;
}

HRESULT CollectRouteEndsAtPort(const ZemIOrvPortAccess_var& port, ZemListValZemBaseUnknown_var& ends)
{
    return CollectFarPorts(port, true, ends);
}

HRESULT CollectLinkedPorts(const ZemIOrvPortAccess_var& port, ZemListValZemBaseUnknown_var& ports)
{
    return CollectFarPorts(port, false, ports);
}

ZemListValZemBaseUnknown_var CollectSymbolsFollowing(const ZemIOrvPortAccess_var& port)
{
    ZemListValZemBaseUnknown_var linkedPorts, symbols;
    CollectLinkedPorts(port, linkedPorts);
    for (const ZemIOrvPortAccess_var linked : linkedPorts) {
        // A linked port may belong to no symbol; `neighbour` is then null and adds nothing.
        const ZemIOrvSymbol_var neighbour = linked ? linked->GetOwner() : ZemBaseUnknown_var{};
        // Each neighbour is walked with a fresh list, so a symbol met from one neighbour does not
        // count as met twice when another leads to it.
        ZemListValZemBaseUnknown_var beyond;
        if (neighbour) ZemOrvSymbolServices::RetrieveConnectedComponents(neighbour, port, beyond);
        symbols.AppendAll(std::move(beyond));
    }
    return symbols;
}

ZemListValZemBaseUnknown_var CollectConnectedSymbols(const ZemBaseUnknown_var& symbol)
{
    ZemListValZemBaseUnknown_var symbols;
    ZemOrvSymbolServices::RetrieveConnectedComponents(symbol, nullptr, symbols);
    // The caller wants the others only, so the starting symbol is taken out.
    symbols.RemoveValue(symbol);
    return symbols;
}

bool CarriesARing(const ZemBaseUnknown_var& component)
{
    if (ZemIOrvSymbolAccess_var{component}) {
        ZemListValZemBaseUnknown_var carried;
        // E_FAIL alone means a ring here; any other result, failures included, counts as none.
        return ZemOrvSymbolServices::RetrieveConnectedComponents(component, nullptr, carried) == E_FAIL;
    }
    const ZemIOrvPortAccess_var port = component;
    // A route end carries no symbols along, so it cannot close a ring.
    if (!port || ZemIOrvExtremity_var{port}) return false;
    ZemListValZemBaseUnknown_var linkedPorts;
    CollectLinkedPorts(port, linkedPorts);
    for (const ZemIOrvPortAccess_var linked : linkedPorts) {
        const ZemBaseUnknown_var neighbour = linked ? linked->GetOwner() : nullptr;
        // As in CollectSymbolsFollowing, the list is new for each linked port: a neighbour joined
        // at two connection points is walked twice without being taken for a ring.
        ZemListValZemBaseUnknown_var carried;
        if (ZemIOrvSymbolAccess_var{neighbour} &&
            ZemOrvSymbolServices::RetrieveConnectedComponents(neighbour, port, carried) == E_FAIL)
            return true;
    }
    return false;
}
