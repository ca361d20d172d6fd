/*
 * Deletes elements and constraints by marking their rows, after undoing the references that other
 * rows hold to them. EditDeleteElement releases an element according to its kind and then
 * overwrites its type, status and row. It recurses: a symbol deletes its ports, and a port deletes
 * its stack symbol, while routes at a deleted port survive with a free end. EditDeleteConstraint
 * marks one constraint and, where that matters to a route, hands the route to MoveAlone.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

void ReleaseRoute(Sheet& sheet, int route)
{
    for (const RouteEnd end : kRouteEnds) sheet.UnlinkRoute(sheet.Route(route).Port(end), route);
    for (const int id : sheet.ConstraintsOf(route)) {
        ConstraintRow& constraint = sheet.constraints[id];
        constraint._EditCstType = ConstraintType::Deleted;
        constraint._EditCstSegment = constraint._EditCstVertex = 0;
    }
}

/// Takes off the stretch between a stacking port and its stack line. A route stacked to either side of the port
/// leaves it by a slanted stub, which goes whole.
void TrimStackedEnd(Sheet& sheet, int route, RouteEnd end, double stackDistance)
{
    // The offset is reset even when the route has too few points to trim; its old value still
    // decides below between shortening and removal.
    const double stack = std::exchange(sheet.Route(route).Stack(end), 0);
    Points points = sheet.RoutePoints(route).Copy();
    if (points.Size() < 2) return;

    const int tip = IndexFromEnd(end, points.Size());
    const Vector stub = EndSegment(points, end);
    // With a stack distance of 10, a straight stub of 30 loses 10 at the tip and keeps 20. A stub
    // of 10 would shrink to nothing, so its end point goes instead.
    if (std::abs(stack) <= _EditLengthTolerance && std::abs(stub.Norm() - stackDistance) > _EditMinLength)
        points[tip] += stackDistance * stub.Normalized();
    else
        points.RemovePosition(tip);
    sheet.StoreRoutePoints(route, points);
}

void FreeRouteEnds(Sheet& sheet, int port)
{
    const PortRow& row = sheet.Port(port);
    for (const int route : sheet.RoutesAt(port)) {
        for (const RouteEnd end : kRouteEnds) {
            // Both ends are tested, since a route may start and end at the same port. Trimming
            // comes before the end is detached.
            if (sheet.Route(route).Port(end) != port) continue;
            if (row.IsStacking()) TrimStackedEnd(sheet, route, end, row._EditPortStackDistance);
            sheet.SetRoutePort(route, end, 0);
        }
    }
}

void ClearLinks(Sheet& sheet, int port)
{
    for (const int number : sheet.Symbol(sheet.OwnerOf(port)).links) {
        LinkRow& link = sheet.links[number];
        if (link._EditLinkRefPort != port && link._EditLinkSlavePort != port) continue;

        // Neither symbol may go on following the link, so both owners are looked up before the row
        // that names the ports is emptied.
        for (const int end : {link._EditLinkRefPort, link._EditLinkSlavePort}) {
            int& followed = sheet.Symbol(sheet.OwnerOf(end))._EditSymbolLink;
            if (followed == number) followed = 0;
        }
        link = {};
    }
}

void TakeOffSymbol(Sheet& sheet, int port)
{
    // Walks the chain by the address of each reference, so the first port needs no special case.
    // The port must be in its symbol's chain, because nothing else ends the loop.
    int* reference = &sheet.Symbol(sheet.OwnerOf(port))._EditSymbolFirstPort;
    while (*reference != port) reference = &sheet.Port(*reference)._EditPortNextPort;
    *reference = sheet.Port(port)._EditPortNextPort;
}

void ReleasePort(Sheet& sheet, int port)
{
    TakeOffSymbol(sheet, port);
    ClearLinks(sheet, port);
    FreeRouteEnds(sheet, port);
    // The reference is cleared before the recursion, so the port no longer names the symbol while
    // that is being deleted.
    if (const int stackSymbol = std::exchange(sheet.Port(port)._EditPortStackSymbol, 0))
        EditDeleteElement(sheet, stackSymbol);
}

void ReleaseSymbol(Sheet& sheet, int symbol)
{
    if (sheet.IsInternal(symbol))
        for (PortRow& port : sheet.ports)
            if (port._EditPortStackSymbol == symbol) port._EditPortStackSymbol = 0;

    // Works on a copy of the list, because each deletion takes its port off the chain.
    const std::vector<int> ports = sheet.PortsOf(symbol);
    for (auto port = ports.rbegin(); port != ports.rend(); ++port) EditDeleteElement(sheet, *port);
}

} // namespace

HRESULT EditDeleteElement(Sheet& sheet, int id)
{
    const CallTrace trace{sheet, "EditDeleteElement", id};
    if (!sheet.elements.Has(id)) return E_FAIL;

    if (sheet.IsRoute(id)) ReleaseRoute(sheet, id);
    if (sheet.IsPort(id)) ReleasePort(sheet, id);
    if (sheet.IsSymbol(id)) ReleaseSymbol(sheet, id);

    ElementRow& element = sheet.Element(id);
    element._EditElementType = kDeletedType;
    element._EditElementStatus = Status::Deleted;
    element._EditElementRow = 0;
    return trace.Exit(S_OK, " elt ", id);
}

HRESULT EditDeleteConstraint(Sheet& sheet, int constraint, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    const CallTrace trace{sheet, "EditDeleteConstraint", constraint};
    impactedIds.RemoveAll();
    errorDiags.RemoveAll();
    if (!sheet.constraints.Has(constraint)) return Refuse(sheet, " ERROR invalid cst ", constraint);

    ConstraintRow& row = sheet.constraints[constraint];
    row._EditCstType = ConstraintType::Deleted;
    // A constraint that has a source, or whose route is gone, is only marked; no route is moved
    // for it.
    if (row._EditCstSource != 0 || !sheet.IsRoute(row._EditCstRoute)) return trace.Exit();

    const HRESULT result = MoveAlone(sheet, row._EditCstRoute, {}, impactedIds, errorDiags);
    if (IsDumping(sheet) && !impactedIds.IsEmpty()) EditDumpElement(sheet, kAllElements);
    return trace.Exit(result);
}

} // namespace edition
