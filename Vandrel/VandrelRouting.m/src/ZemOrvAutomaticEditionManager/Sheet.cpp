/*
 * Reads and changes the sheet's tables, whose rows refer to one another by number, with 0 standing
 * for none. Ports, routes and constraints hang in chains that start in the row of their owner. The
 * readers copy a chain into a vector, while the writers walk a pointer to the link itself, so the
 * head needs no case of its own. Points are appended to one shared list, and a row keeps only the
 * first position and the count of its range.
 */
#include "Sheet.h"

namespace edition {
namespace {

// Keeps the numbers ascending and without duplicates: 4 put into {2, 5} gives {2, 4, 5}, and 5
// leaves it as it is. SetLink counts on this when it records a link that a symbol already lists.
void InsertInOrder(std::vector<int>& numbers, int number)
{
    const auto place = std::ranges::lower_bound(numbers, number);
    if (place == numbers.end() || *place != number) numbers.insert(place, number);
}

} // namespace

int Sheet::ReferenceOf(int symbol) const
{
    // An unlinked symbol has link 0, which must not be used to index the link table.
    const int link = Symbol(symbol)._EditSymbolLink;
    return link == 0 ? 0 : OwnerOf(links[link]._EditLinkRefPort);
}

int Sheet::StackSymbolAt(int route, RouteEnd end) const
{
    const int port = Route(route).Port(end);
    return port == 0 ? 0 : Port(port)._EditPortStackSymbol;
}

PointRange Sheet::RoutePoints(int route) const
{
    const RouteRow& row = Route(route);
    return {_EditPoints, row._EditRouteFirstPoint, row._EditRouteNbPoint};
}

PointRange Sheet::SymbolContour(int symbol) const
{
    return {_EditPoints, Element(symbol)._EditElementFirstPoint, Symbol(symbol)._EditSymbolNbPoint};
}

PointRange Sheet::OffsetContour(int symbol) const
{
    // The offset contour has a first position of its own but shares the point count of the
    // symbol's contour, so the two must have equally many points.
    const SymbolRow& row = Symbol(symbol);
    return {_EditPoints, row._EditSymbolOffsetFirstPoint, row._EditSymbolNbPoint};
}

PointRange Sheet::PortContour(int port) const
{
    const PortRow& row = Port(port);
    return {_EditPoints, row._EditPortFirstPoint, row._EditPortNbPoint};
}

PointRange Sheet::PointsOf(int id) const
{
    if (IsSymbol(id)) return SymbolContour(id);
    if (!IsPort(id)) return RoutePoints(id);

    // A port that was registered anew without a contour has none on the sheet until it next moves.
    const int first = Element(id)._EditElementFirstPoint;
    return {_EditPoints, first, first == 0 ? 0 : Port(id)._EditPortNbPoint};
}

int Sheet::AppendPoints(const Points& points)
{
    // Taken before the list grows: with 12 points held, four new ones occupy 13 to 16 and the
    // answer is 13.
    const int first = _EditPoints.Size() + 1;
    for (const Point& point : points) _EditPoints.Append(point);
    return first;
}

void Sheet::StoreRoutePoints(int route, const Points& points)
{
    RouteRow& row = Route(route);
    row._EditRouteFirstPoint = AppendPoints(points);
    row._EditRouteNbPoint = points.Size();
    // The box is computed from the range that the row names, so the position and the count must
    // both be stored first. The former range stays in the list, where a reference position can
    // still find it.
    RefreshBox(route);
    isAtRest = false;
}

void Sheet::KeepReferencePoints(int id)
{
    // A port is compared in its own frame, where moving or turning its symbol changes nothing.
    // Just the position and the count are kept, which is enough because a changed element gets a
    // new range.
    const PointRange points = IsPort(id) ? PortContour(id) : PointsOf(id);
    Element(id)._EditElementRefFirstPoint = points.FirstPosition();
    Element(id)._EditElementNbPoint = points.Size();
}

void Sheet::SetOutcome(int id, Status status, int diagnostic)
{
    Element(id)._EditElementStatus = status;
    Element(id)._EditElementDiag = diagnostic;
}

void Sheet::MarkChanged(int id)
{
    ++Element(id)._EditElementTag;
    // Without this the transactions would take the sheet to be unchanged and visit no element.
    isAtRest = false;
}

std::vector<int> Sheet::PortsOf(int symbol) const
{
    std::vector<int> found;
    for (int port = Symbol(symbol)._EditSymbolFirstPort; port != 0; port = Port(port)._EditPortNextPort)
        found.push_back(port);
    return found;
}

std::vector<int> Sheet::RoutesAt(int port) const
{
    std::vector<int> found;
    for (int node = Port(port)._EditPortFirstRoute; node != 0; node = routeNodes[node]._EditPortListNext)
        found.push_back(routeNodes[node]._EditPortListRoute);
    return found;
}

bool Sheet::HasSeveralRoutes(int port) const
{
    // Looks at two nodes at most, so the test costs the same however long the list is.
    const int head = Port(port)._EditPortFirstRoute;
    return head != 0 && routeNodes[head]._EditPortListNext != 0;
}

void Sheet::LinkRoute(int port, int route)
{
    if (port == 0) return;
    int& head = Port(port)._EditPortFirstRoute;
    // The new node takes the old head as its successor before the head is overwritten. No search
    // is made for the route, so linking it twice lists it twice.
    const int node = routeNodes.Append({._EditPortListRoute = route, ._EditPortListNext = head});
    if (head != 0) routeNodes[head]._EditPortListPrev = node;
    head = node;
}

void Sheet::UnlinkRoute(int port, int route)
{
    if (port == 0) return;
    // Points at the link that leads to a node, be it the port's head or the next field of the node
    // before, so one assignment takes out either.
    int* reference = &Port(port)._EditPortFirstRoute;
    while (*reference != 0 && routeNodes[*reference]._EditPortListRoute != route)
        reference = &routeNodes[*reference]._EditPortListNext;
    if (*reference == 0) return;

    // The node is unhooked but its row stays in the table, so its fields can still be read here.
    const RouteNode& removed = routeNodes[*reference];
    *reference = removed._EditPortListNext;
    if (*reference != 0) routeNodes[*reference]._EditPortListPrev = removed._EditPortListPrev;
}

void Sheet::SetRoutePort(int route, RouteEnd end, int port)
{
    const int former = std::exchange(Route(route).Port(end), port);
    // Relinking to the same port would move the route to the head of the list and so change the
    // order that RoutesAt hands out.
    if (former == port) return;
    UnlinkRoute(former, route);
    LinkRoute(port, route);
}

std::vector<int> Sheet::ConstraintChain(int first) const
{
    std::vector<int> found;
    for (int id = first; id != 0; id = constraints[id]._EditCstNext) found.push_back(id);
    return found;
}

int Sheet::InsertConstraint(ConstraintRow constraint, int position)
{
    int* reference = &Route(constraint._EditCstRoute)._EditRouteFirstCst;
    // Position 1 stops at the head of the chain, and position 3 in a chain of one stops at its
    // closing 0, which makes the new constraint the last.
    for (int rank = 1; rank < position && *reference != 0; ++rank) reference = &constraints[*reference]._EditCstNext;
    constraint._EditCstNext = *reference;
    return *reference = constraints.Append(constraint);
}

void Sheet::DropConstraints(int route)
{
    for (const int id : ConstraintsOf(route)) {
        // The rows stay in the table, so the Ids of other constraints do not shift. The type and
        // the route 0 tell whoever still holds one of these Ids that it is gone.
        constraints[id]._EditCstType = ConstraintType::Deleted;
        constraints[id]._EditCstRoute = 0;
    }
    Route(route)._EditRouteFirstCst = 0;
}

void Sheet::SetLink(int referencePort, int slavePort)
{
    int& link = Symbol(OwnerOf(slavePort))._EditSymbolLink;
    // A symbol that already follows another reuses its link number, so it has one reference at a
    // time.
    if (link == 0) link = links.Append({});
    links[link] = {referencePort, slavePort};
    for (const int port : {referencePort, slavePort}) InsertInOrder(Symbol(OwnerOf(port)).links, link);
}

} // namespace edition
