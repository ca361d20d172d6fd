/*
 * Keeps the sheet's selection and spreads it to what hangs on a selected element: from symbols to
 * their ports and linked symbols, from ports to routes and links, from routes to stacking ports.
 * The public calls lead to EditAddSelectedElementInternal, which takes additions off a stack, lets
 * Add enter or renew each one, and stacks what it brings in. The spread ends because an entry that
 * gains nothing new brings nothing in. Selections can be nested, the outer ones being saved on the
 * sheet meanwhile.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// One element to be added to the selection.
struct Addition {
    // What spreads from a request keeps the default level, Impacted; Selected comes from the
    // public calls.
    int id;
    ZemRawCollint points{};
    SelectionLevel level = SelectionLevel::Impacted;
    bool resumes = false; ///< It goes on with the points of a route, after the port at one of them.
};

/// What an addition brings in, in order. Each is followed to its end before the next.
using Consequences = std::vector<Addition>;

/// False for a point that the route does not have, or that was selected before.
bool SelectPoint(Sheet& sheet, int route, int point)
{
    // The entry must exist already, which Add sees to before it spreads a route.
    SelectionEntry& entry = *sheet.selection.Find(route);
    // The flags were sized when the entry was made, so a point is held against them as well as
    // against the route's present number of points.
    if (point > sheet.Route(route)._EditRouteNbPoint || !entry.HasFlag(point) || entry.IsPointSelected(point))
        return false;
    // Points count from 1, flags from 0.
    entry._EditSelPointFlag[point - 1] = true;
    return true;
}

Consequences SpreadFromRoute(Sheet& sheet, const Addition& addition, bool isNew)
{
    const RouteRow& route = sheet.Route(addition.id);
    // A resumed addition counts as growth because the points before the break were new, even if
    // those that remain are not.
    bool grew = isNew || addition.resumes;
    for (auto point = addition.points.begin(); point != addition.points.end(); ++point) {
        if (!SelectPoint(sheet, addition.id, *point)) continue;
        grew = true;
        // Reaching a stacking port breaks off the walk. With points 1, 2, 3 and such a port at the
        // start, point 1 is selected, the port is followed to its end, and 2 and 3 come after it.
        for (const RouteEnd end : kRouteEnds)
            if (*point == IndexFromEnd(end, route._EditRouteNbPoint) && sheet.HasStack(route.Port(end)))
                return {{route.Port(end)},
                        {.id = addition.id, .points{point + 1, addition.points.end()}, .resumes = true}};
    }

    if (!grew) TraceDetail(sheet, " route already selected with same tag");
    Consequences ports;
    // A route that grew brings in the stacking ports at both its ends, even if none of the new
    // points lies there. One that did not grow brings in nothing, which stops a port and its route
    // from calling each other forever.
    for (const RouteEnd end : kRouteEnds)
        if (grew && sheet.HasStack(route.Port(end))) ports.push_back({route.Port(end)});
    return ports;
}

Consequences SpreadFromSymbol(const Sheet& sheet, int symbol)
{
    Consequences consequences;
    for (const int port : sheet.PortsOf(symbol)) consequences.push_back({port});
    // Links are followed both ways, so moving either symbol of a link brings in the other.
    for (const int index : sheet.Symbol(symbol).links) {
        const LinkRow& link = sheet.links[index];
        if (link.IsCleared()) continue;
        const int reference = sheet.OwnerOf(link._EditLinkRefPort);
        const int follower = sheet.OwnerOf(link._EditLinkSlavePort);
        if (reference == symbol) consequences.push_back({follower});
        if (follower == symbol) consequences.push_back({reference});
    }
    return consequences;
}

/// The points that move with a port: the outermost segment and, when that is only the exit stub, the next one.
ZemRawCollint PointsHeldByPort(const Sheet& sheet, int route, int port)
{
    const RouteRow& row = sheet.Route(route);
    const PointRange points = sheet.RoutePoints(route);
    ZemRawCollint held;
    for (const RouteEnd end : kRouteEnds) {
        if (row.Port(end) != port || points.Size() < 2) continue;
        // On a route of 5 points, the end port holds 5 and 4, and also 3 when the last segment is
        // just the stub. On a route of 2 points the third number falls outside the route, and
        // SelectPoint turns it away.
        const int count = IsSameLength(EndSegment(points, end).Norm(), row.StubLength(end)) ? 3 : 2;
        for (int steps = 0; steps < count; ++steps) held.Append(IndexFromEnd(end, points.Size(), steps));
    }
    return held;
}

/// The other port of the first link in which `port` plays a given role; 0 for none.
int LinkedPort(const Sheet& sheet, int port, int LinkRow::*role, int LinkRow::*otherRole)
{
    // The search stops at the first match, so further links of the same port in that role are not
    // followed.
    for (const int index : sheet.Symbol(sheet.OwnerOf(port)).links)
        if (sheet.links[index].*role == port) return sheet.links[index].*otherRole;
    return 0;
}

Consequences SpreadFromPort(const Sheet& sheet, int port, bool isNew)
{
    Consequences consequences;
    // Routes are brought in when the port is first entered. A port that is entered again only has
    // its links, owner and stack symbol followed anew.
    if (isNew) {
        for (const int route : sheet.RoutesAt(port))
            if (sheet.IsRoute(route)) consequences.push_back({route, PointsHeldByPort(sheet, route, port)});
    }

    const int slave = LinkedPort(sheet, port, &LinkRow::_EditLinkRefPort, &LinkRow::_EditLinkSlavePort);
    const int reference = LinkedPort(sheet, port, &LinkRow::_EditLinkSlavePort, &LinkRow::_EditLinkRefPort);
    const int owner = sheet.OwnerOf(port);
    // A port takes its own symbol along only if that symbol is a linked one.
    const int linkedOwner = sheet.Symbol(owner)._EditSymbolLink != 0 ? owner : 0;
    for (const int id : {slave, reference, linkedOwner, sheet.Port(port)._EditPortStackSymbol})
        if (id != 0) consequences.push_back({id});
    return consequences;
}

void AppendEntry(Sheet& sheet, int id, SelectionLevel level)
{
    // Symbols and ports get no point flags.
    const int pointCount = sheet.IsRoute(id) ? sheet.Route(id)._EditRouteNbPoint : 0;
    sheet.selection.Append({id, sheet.Element(id)._EditElementTag, level, pointCount, std::vector<bool>(pointCount)});
}

/// Whether a symbol is linked to another, its own stack symbols aside.
bool IsDocked(const Sheet& sheet, int symbol)
{
    // A symbol that follows in a link is docked in any case. One that is the reference is docked
    // only if the follower is not internal.
    return std::ranges::any_of(sheet.Symbol(symbol).links, [&](int index) {
        const LinkRow& link = sheet.links[index];
        const int reference = sheet.OwnerOf(link._EditLinkRefPort);
        const int follower = sheet.OwnerOf(link._EditLinkSlavePort);
        return follower == symbol || (reference == symbol && !sheet.IsInternal(follower));
    });
}

/// A docked symbol, and a port of a symbol that moves, go with what brought them in. A symbol that a stack brought in
/// does not, nor does a port that came in over the link of another port of its symbol.
bool WouldStayBehind(const Sheet& sheet, int id)
{
    if (sheet.IsSymbol(id)) return !IsDocked(sheet, id);
    // Any symbol in the selection that was chosen rather than brought in will do; it need not be
    // the owner of the port.
    const auto isChosenSymbol = [&](const SelectionEntry& entry) {
        return !entry.IsImpacted() && sheet.IsSymbol(entry._EditSelElement);
    };
    return sheet.IsPort(id) && std::none_of(sheet.selection.begin(), sheet.selection.end(), isChosenSymbol);
}

/// Answers whether what hangs on the element has to be looked at again.
bool RenewEntry(Sheet& sheet, SelectionEntry& entry, SelectionLevel level)
{
    const int id = entry._EditSelElement;
    const int tag = sheet.Element(id)._EditElementTag;
    const bool isRaised = entry.IsImpacted() && level == SelectionLevel::Selected;

    const bool needsRaising = isRaised && WouldStayBehind(sheet, id);
    // Routes always pass this point, because the addition may hold points that are not selected
    // yet. Symbols and ports pass if their tag has changed or they would otherwise stay behind.
    if (entry._EditSelTag == tag && !sheet.IsRoute(id) && !needsRaising) {
        TraceDetail(sheet, " symbol or port already selected with same tag");
        return false;
    }
    if (isRaised) {
        TraceDetail(sheet, " element already selected ");
        entry._EditSelectionLevel = level;
    }
    // A symbol spreads once, when it is entered; later its level may rise, but its links are not
    // followed again. This also ends a ring of linked symbols.
    if (sheet.IsSymbol(id)) return false;
    entry._EditSelTag = tag;
    return true;
}

Consequences Add(Sheet& sheet, const Addition& addition)
{
    const int id = addition.id;
    const CallTrace trace{sheet, "EditAddSelectedElementInternal", id, " of type ", TypeName(sheet, id)};
    const bool isNew = !sheet.selection.Contains(id);
    // The entry is made before anything spreads, so that an element reached again by way of its
    // own consequences is found here.
    if (isNew)
        AppendEntry(sheet, id, addition.level);
    else if (!RenewEntry(sheet, *sheet.selection.Find(id), addition.level))
        return {};

    Consequences consequences;
    switch (sheet.TypeOf(id)) {
    case _EditRouteType: consequences = SpreadFromRoute(sheet, addition, isNew); break;
    case _EditSymbolType: consequences = SpreadFromSymbol(sheet, id); break;
    case _EditPortType: consequences = SpreadFromPort(sheet, id, isNew); break;
    }
    if (IsDumping(sheet, 2)) TraceSelection(sheet, "----DUMP SELECTION END OF ADD ELEM----");
    trace.Exit(S_OK, "  Id ", id);
    return consequences;
}

/// The points of an element that lie in a polygon, each with its two neighbours.
ZemRawCollint PointsReachedBy(const Sheet& sheet, int id, const Points& polygon)
{
    const PointRange points = sheet.PointsOf(id);
    ZemRawCollint reached;
    // Taking the neighbours selects both segments that meet at the point: 2 brings 1 and 3. The
    // numbers 0 and Size() + 1 may turn up at the ends, and SelectPoint drops them, along with
    // repeats. A point on the polygon's edge counts as reached.
    for (int index = 1; index <= points.Size(); ++index)
        if (EditTestInternal(sheet, points[index], {}, polygon).side != ContourSide::Outside)
            reached.AppendAll({index, index - 1, index + 1});
    return reached;
}

} // namespace

void Selection::Append(SelectionEntry entry)
{
    const int id = entry._EditSelElement;
    _entries.Append(std::move(entry));
    // Indexed by element id, with 0 for an element that is not selected. Growing the list fills
    // the gap with such zeros.
    if (id >= std::ssize(_positions)) _positions.resize(id + 1);
    // Positions count from 1, so the size after appending is the position of the new entry.
    _positions[id] = _entries.Size();
}

void Selection::Remove(const std::vector<int>& ids)
{
    if (ids.empty()) return;
    // Clearing the positions first marks what has to go; the loop below then rebuilds the list and
    // numbers the rest anew. Removing 8 from 5, 8, 9 leaves 5 at position 1 and 9 at position 2.
    for (const int id : ids)
        if (Contains(id)) _positions[id] = 0;
    for (SelectionEntry& entry : std::exchange(_entries, {}))
        if (Contains(entry._EditSelElement)) Append(std::move(entry));
}

HRESULT EditCreateSelection(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditCreateSelection"};
    // At depth 0 there is no outer selection to save, so the saved ones number one less than the
    // depth.
    if (sheet._EditSelectionDepth > 0) sheet._EditSavedSelections.push_back(std::move(sheet.selection));
    sheet.selection = {};
    ++sheet._EditSelectionDepth;
    return trace.Exit(S_OK, "  nb sel ", sheet._EditSelectionDepth);
}

HRESULT EditDeleteSelection(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditDeleteSelection", sheet._EditSelectionDepth};
    sheet.selection = {};
    // The outermost selection is emptied but stays open: the depth does not fall below 1 from
    // here, and nothing is taken from the saved ones.
    if (sheet._EditSelectionDepth > 1) {
        --sheet._EditSelectionDepth;
        sheet.selection = std::move(sheet._EditSavedSelections.back());
        sheet._EditSavedSelections.pop_back();
        TraceSelection(sheet, "----DUMP SELECTION AFTER DeleteSelection----");
    }
    return trace.Exit();
}

void EditAddSelectedElementInternal(Sheet& sheet, int id, const ZemRawCollint& points, SelectionLevel level)
{
    // A selection may be filled without having been created. Counting it as depth 1 makes a later
    // EditCreateSelection save it instead of dropping it.
    sheet._EditSelectionDepth = std::max(sheet._EditSelectionDepth, 1);

    // Depth first, on a stack of its own: a chain of linked symbols may be as long as the sheet is large.
    Consequences pending{{id, points, level}};
    while (!pending.empty()) {
        const Addition next = std::move(pending.back());
        pending.pop_back();
        Consequences consequences = Add(sheet, next);
        // Stacked in reverse, so that the first consequence is taken off first. For A and B, B
        // goes in before A, and all that A brings in is handled before B.
        std::move(consequences.rbegin(), consequences.rend(), std::back_inserter(pending));
    }
}

HRESULT EditAddSelectedElement(Sheet& sheet, int id)
{
    const bool wholeView = id < 1;
    const CallTrace trace{sheet, "EditAddSelectedElement", id, " of type ",
                          wholeView ? "whole view\n" : TypeName(sheet, id)};
    if (wholeView) {
        sheet.selection._EditWholeViewMode = true;
        // Adding the symbols is enough to start from; ports and the routes at them follow through
        // the spread.
        for (const int symbol : sheet.elements.Numbers())
            if (sheet.IsSymbol(symbol)) EditAddSelectedElementInternal(sheet, symbol, {}, SelectionLevel::Selected);
    } else {
        if (!sheet.Exists(id)) return Refuse(sheet, " ERROR invalid element ", id);
        EditAddSelectedElementInternal(sheet, id, {}, SelectionLevel::Selected);
    }
    return trace.Exit();
}

HRESULT EditAddSelectedPoints(Sheet& sheet, int route, const ZemRawCollint& points)
{
    const CallTrace trace{sheet, "EditAddSelectedPoints", route};
    if (!sheet.IsRoute(route)) return Refuse(sheet, " ERROR invalid route ", route);
    EditAddSelectedElementInternal(sheet, route, points, SelectionLevel::Selected);
    return trace.Exit();
}

HRESULT EditAddSelectedSegments(Sheet& sheet, int route, const ZemRawCollint& segments)
{
    const CallTrace trace{sheet, "EditAddSelectedSegments", route};
    if (!sheet.IsRoute(route)) return Refuse(sheet, " ERROR invalid route ", route);

    ZemRawCollint points;
    // Segment 2 lies between points 2 and 3, so a route of 4 points has segments 1 to 3. Other
    // numbers are dropped without an error, and the route is added even if none remain.
    for (const int segment : segments)
        if (segment >= 1 && segment < sheet.Route(route)._EditRouteNbPoint) points.AppendAll({segment, segment + 1});
    EditAddSelectedElementInternal(sheet, route, points, SelectionLevel::Selected);
    return trace.Exit();
}

HRESULT EditAddSelectionBox(Sheet& sheet, const Points& polygon)
{
    const CallTrace trace{sheet, "EditAddSelectionBox"};
    if (!IsWithinReach(polygon)) return E_FAIL;

    const Box extent = Box::Around(polygon);
    for (const int id : sheet.elements.Numbers()) {
        if (!sheet.IsSymbol(id) && !sheet.IsRoute(id)) continue;
        // Comparing boxes first spares the test of single points for elements that are nowhere
        // near the polygon.
        if (!AreWithin(sheet.Element(id)._EditElementBox, extent, 2 * _EditLengthTolerance)) continue;
        const ZemRawCollint reached = PointsReachedBy(sheet, id, polygon);
        // Points decide, not segments: a route that runs straight through the polygon without a
        // point in it is not selected.
        if (reached.IsEmpty()) continue;
        EditAddSelectedElement(sheet, id);
        if (sheet.IsRoute(id)) EditAddSelectedPoints(sheet, id, reached);
    }
    return trace.Exit();
}

} // namespace edition
