/*
 * Tests pairs of symbols and routes for overlap and, after a move, tries to clear what the
 * selected elements hit. EditCheckCollision rejects a pair on its kinds, boxes and intended
 * contacts before FindCollision compares the two outlines: two routes for parallel runs, other
 * pairs for crossing edges and then for enclosure. EditCheckCollisionMonitor runs that test for
 * the selected elements against an index of boxes and hands each hit to React, which narrows a
 * port limit, marks a route as impacted or gives up. A Collision carries the direction and
 * distance of escape from one step to the next.
 */
#include "Operations.h"
#include "Traces.h"
#include "geometry/BoxIndex.h"

namespace edition {
namespace {

/// What an element needs around itself: a symbol its clearance, a route its width.
double SizeOf(const Sheet& sheet, int id)
{
    // Whatever is not a symbol is read as a route, so callers first make sure with HasSize or
    // IsMonitored that the id is one of the two.
    return sheet.IsSymbol(id) ? sheet.Symbol(id)._EditSymbolClearance : sheet.Route(id)._EditRouteWidth;
}

bool HasSize(const Sheet& sheet, int id)
{
    return sheet.IsSymbol(id) || sheet.IsRoute(id);
}

/// What is tested of an element: the offset contour of a symbol, or the polyline of a route.
struct Outline {
    PointRange points;
    bool closed;

    // A closed outline has one more edge, from its last point back to its first: four points make
    // four edges when closed and three when open.
    int EdgeCount() const { return closed ? points.Size() : points.SegmentCount(); }
    void DropPointAt(RouteEnd end) { points = end == RouteEnd::Start ? points.WithoutFirst() : points.WithoutLast(); }
};

/// A symbol touches the symbol that it follows, and a route runs through the stack symbols of its ports.
bool IsMeantToTouch(const Sheet& sheet, int id, int other)
{
    // Reads the relation from one side only, which is why EditCheckCollision asks twice with the
    // ids swapped.
    if (sheet.IsSymbol(id)) return sheet.ReferenceOf(id) == other;
    return std::ranges::any_of(kRouteEnds, [&](RouteEnd end) { return sheet.StackSymbolAt(id, end) == other; });
}

/// A route's outline leaves out the segments with which it enters the other element.
Outline OutlineAgainst(Sheet& sheet, int id, int other)
{
    if (sheet.IsSymbol(id)) {
        const SymbolRow& symbol = sheet.Symbol(id);
        // The stored offset contour may have been built for another width, so it is brought back
        // to the symbol's own clearance. This is why a mere test needs a sheet that it can change.
        if (std::abs(symbol._EditSymbolOffsetWidth - symbol._EditSymbolClearance) > _EditLengthTolerance)
            EditBuildOffsetSymbol(sheet, id, Rebuild::Always, symbol._EditSymbolClearance);
        return {sheet.OffsetContour(id), true};
    }

    Outline outline{sheet.RoutePoints(id), false};
    // Each end whose port belongs to the other element loses its outermost point. A route of two
    // points is then left with one, which FindCollision takes as no collision.
    for (const RouteEnd end : kRouteEnds)
        if (sheet.OwnerOf(sheet.Route(id).Port(end)) == other) outline.DropPointAt(end);
    return outline;
}

void DropSharedEnds(const RouteRow& firstRoute, Outline& first, const RouteRow& secondRoute, Outline& second)
{
    // If the second route ends at the port where the first one starts, the first loses its first
    // point and the second its last, so that meeting at a port is not reported. Port 0 must be
    // skipped, or two unconnected ends would count as shared.
    for (const RouteEnd end : kRouteEnds) {
        const int port = secondRoute.Port(end);
        if (port == 0 || (port != firstRoute._EditRouteStartPort && port != firstRoute._EditRouteEndPort)) continue;
        first.DropPointAt(port == firstRoute._EditRouteStartPort ? RouteEnd::Start : RouteEnd::End);
        second.DropPointAt(end);
    }
}

/// The first segment of `other` that runs beside one segment of a route, closer than `width` and for longer than that.
std::optional<Collision> FindRunAlongside(const PointRange& route, int segment, const PointRange& other, double width)
{
    const Point origin = route[segment];
    const Vector direction = route.Direction(segment);
    for (int index = 1; index <= other.SegmentCount(); ++index) {
        // Signed distance of the other segment from the line through this one, positive on the
        // left. With this segment from (0, 0) to (10, 0), a width of 2 and the other from (3, 1)
        // to (9, 1), it is 1; the shared stretch from 3 to 9 is longer than 2, so the collision
        // points left with a distance of 1.
        const double aside = Cross(direction, other[index] - origin);
        if (!(std::abs(aside) < width) || !AreParallel(direction, other.Direction(index))) continue;

        // The other segment may run the opposite way, so its ends are put in order before the
        // overlap is taken.
        const auto [low, high] =
            std::minmax({Dot(other[index] - origin, direction), Dot(other[index + 1] - origin, direction)});
        if (std::min(high, route.Length(segment)) > std::max(low, 0.0) + width + _EditLengthTolerance)
            return Collision{aside < 0 ? RightNormal(direction) : LeftNormal(direction), width - std::abs(aside)};
    }
    return {};
}

std::optional<Collision> FindLastRunAlongside(const PointRange& route, const PointRange& other, double width)
{
    // Goes backwards, so that among several runs alongside the one on the highest segment is
    // reported.
    for (int segment = route.SegmentCount(); segment >= 1; --segment)
        if (const auto collision = FindRunAlongside(route, segment, other, width)) return collision;
    return {};
}

/// Of all the edges that meet, those with the nearest escape.
std::optional<Collision> FindCrossingEdges(const Sheet& sheet, int id, const Outline& first, const Outline& second,
                                           double width)
{
    std::optional<Collision> nearest;
    for (int edge = 1; edge <= first.EdgeCount(); ++edge) {
        for (int other = 1; other <= second.EdgeCount(); ++other) {
            const auto collision = EditIntersectSegments(sheet, id, first.points[edge], first.points.After(edge),
                                                         second.points[other], second.points.After(other), width);
            if (collision && (!nearest || collision->distance < nearest->distance)) nearest = collision;
        }
    }
    return nearest;
}

bool Encloses(const Sheet& sheet, const Outline& outer, const Outline& inner)
{
    // One point is enough, because FindCollision asks this only after no edges were found to meet.
    // An open polyline encloses nothing.
    return outer.closed && EditTestInternal(sheet, inner.points.First(), {}, outer.points).side == ContourSide::Inside;
}

std::optional<Collision> FindCollision(Sheet& sheet, int first, int second)
{
    Outline firstOutline = OutlineAgainst(sheet, first, second);
    Outline secondOutline = OutlineAgainst(sheet, second, first);
    const bool bothRoutes = !firstOutline.closed && !secondOutline.closed;
    if (bothRoutes) DropSharedEnds(sheet.Route(first), firstOutline, sheet.Route(second), secondOutline);
    if (firstOutline.points.Size() < 2 || secondOutline.points.Size() < 2) return {};

    // The larger need counts: a clearance of 5 against a route width of 3 gives 5, less the
    // tolerance. Because of that cut, two routes lying exactly at their distance do not collide.
    const double width = std::max(std::max(SizeOf(sheet, first), SizeOf(sheet, second)) - _EditLengthTolerance, 0.0);
    if (bothRoutes) return FindLastRunAlongside(firstOutline.points, secondOutline.points, width);
    if (const auto collision = FindCrossingEdges(sheet, first, firstOutline, secondOutline, width)) return collision;
    if (Encloses(sheet, firstOutline, secondOutline) || Encloses(sheet, secondOutline, firstOutline))
        return Collision{};
    return {};
}

/// The monitor sees the symbols and the real routes that are up to date.
bool IsMonitored(const Sheet& sheet, int id)
{
    return sheet.IsUpdated(id) && (sheet.IsSymbol(id) || (sheet.IsRoute(id) && !sheet.IsInternal(id)));
}

/// Moves the limit of the port that a stack symbol is linked to, so that the stack can clear an obstacle.
MonitorOutcome NarrowStack(Sheet& sheet, int symbol, int obstacle, const Collision& collision)
{
    constexpr int kLowCorner = 2;
    constexpr int kHighCorner = 3;

    const int portId = sheet.links[sheet.Symbol(symbol)._EditSymbolLink]._EditLinkRefPort;
    const auto connection = EditElementExtremity(sheet, portId);
    const PointRange contour = sheet.SymbolContour(symbol);
    // Corners 2 and 3 must exist, and the escape must not run along the connection, because its
    // sideways part is the divisor below.
    if (!connection || contour.Size() < kHighCorner || AreParallel(connection->direction, collision.direction)) {
        TraceDetail(sheet, " Incompatible port positions ");
        return MonitorOutcome::Unresolved;
    }

    // How much of a unit step along the escape goes across the connection: at 0.5, an escape of 2
    // needs a shift of 4. The sign tells which limit has to give way.
    const double sideways = Cross(connection->direction, collision.direction);
    const auto clearPosition = [&](int corner) {
        return Cross(connection->direction, contour[corner] - connection->point) + collision.distance / sideways;
    };
    // Limits only tighten here, so what an earlier obstacle required still holds. With corner 2 at
    // -4, an escape of 2 and a sideways part of 1, a minimum of -10 rises to -2.
    PortRow& port = sheet.Port(portId);
    if (sideways > 0)
        port._EditPortMinLimit = std::max(port._EditPortMinLimit, clearPosition(kLowCorner));
    else
        port._EditPortMaxLimit = std::min(port._EditPortMaxLimit, clearPosition(kHighCorner));
    TraceDetail(sheet, " Collision found between ", symbol, " and ", obstacle, " limit moved ", "  Min Lim ",
                port._EditPortMinLimit, "  Max Lim ", port._EditPortMaxLimit);
    return MonitorOutcome::LimitMoved;
}

MonitorOutcome React(Sheet& sheet, int moved, int hit, const Collision& collision)
{
    // Only a moved symbol has a way out. A linked one gets its stack narrowed, and a free one may
    // have an unselected route marked as impacted; against another symbol or a selected route it
    // stays unresolved.
    if (!sheet.IsSymbol(moved)) return MonitorOutcome::Unresolved;
    if (sheet.Symbol(moved)._EditSymbolLink != 0) return NarrowStack(sheet, moved, hit, collision);
    if (!sheet.IsRoute(hit) || sheet.selection.Contains(hit)) return MonitorOutcome::Unresolved;
    AddImpacted(sheet, hit);
    return MonitorOutcome::RouteImpacted;
}

MonitorOutcome MonitorSelection(Sheet& sheet)
{
    geometry::BoxIndex monitored;
    for (const int id : sheet.elements.Numbers())
        if (IsMonitored(sheet, id)) monitored.Add(id, WidenedBox(sheet, id));

    // Holds the latest reaction: a later pair without a collision does not reset it, while an
    // unresolved one ends the search at once.
    MonitorOutcome outcome = MonitorOutcome::Nothing;
    for (int position = 1; position <= sheet.selection.Size(); ++position) { // The selection grows on the way.
        const int moved = sheet.selection[position]._EditSelElement;
        if (!IsMonitored(sheet, moved)) continue;
        for (const int other : monitored.Overlapping(WidenedBox(sheet, moved).Grown(kCollisionBoxMargin))) {
            // With 3 and 7 both selected, the pair is tested on the turn of 3 and skipped on that
            // of 7. The equal sign keeps an element from being tested against itself.
            if (other <= moved && sheet.selection.Contains(other)) continue; // Each pair is tested once.
            if (const auto collision = EditCheckCollision(sheet, moved, other))
                outcome = React(sheet, moved, other, *collision);
            if (outcome == MonitorOutcome::Unresolved) return outcome;
        }
    }
    return outcome;
}

} // namespace

Box WidenedBox(const Sheet& sheet, int id)
{
    return sheet.Element(id)._EditElementBox.Grown(SizeOf(sheet, id));
}

std::optional<Collision> EditCheckCollision(Sheet& sheet, int first, int second)
{
    const CallTrace trace{sheet, "EditCheckCollision", "elt1 ", first, "  elt2 ", second};
    // This check must come first, since a box can be widened only for an id that has a size. The
    // box test then spares distant pairs the costly comparison of outlines.
    if (!HasSize(sheet, first) || !HasSize(sheet, second)) return {};
    if (!AreWithin(WidenedBox(sheet, first), WidenedBox(sheet, second), kCollisionBoxMargin)) return {};
    if (IsMeantToTouch(sheet, first, second) || IsMeantToTouch(sheet, second, first)) return {};

    const auto collision = FindCollision(sheet, first, second);
    trace.Exit();
    return collision;
}

MonitorOutcome EditCheckCollisionMonitor(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditCheckCollisionMonitor"};
    if (sheet.selection.IsEmpty() || sheet._EditCollisionMode != CollisionMode::Everything)
        return MonitorOutcome::Nothing;
    const MonitorOutcome outcome = MonitorSelection(sheet);
    trace.Exit(S_OK, "  diag ", static_cast<int>(outcome));
    return outcome;
}

} // namespace edition
