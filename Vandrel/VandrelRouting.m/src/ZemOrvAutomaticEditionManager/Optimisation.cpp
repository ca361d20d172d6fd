// Two operations that rearrange stored routes directly, without a transaction or the router.

#include "Operations.h"
#include "RouteIndex.h"
#include "Segment.h"
#include "Traces.h"

namespace edition {
namespace {

/// A segment that is to move needs a neighbour at each end to slide along.
constexpr int kFewestPointsToUntangle = 4;

using SegmentEnds = std::array<Point, 2>;

/// Where the ends of a segment come to lie when they slide along its neighbours onto another line.
std::optional<SegmentEnds> SlideOntoLine(const PointRange& points, int segment, const Segment& line)
{
    if (segment == 1 || segment == points.SegmentCount()) return std::nullopt;
    const Segment before{points[segment], points[segment - 1]};
    const Segment after{points, segment + 1};
    const auto alongBefore = before.PositionOfLine(line);
    const auto alongAfter = after.PositionOfLine(line);
    if (!alongBefore || !alongAfter) return std::nullopt;
    return SegmentEnds{before.At(*alongBefore), after.At(*alongAfter)};
}

/// The route's box follows, since a segment that is not axis-parallel may slide out of it.
void MoveSegment(Sheet& sheet, int route, int segment, const SegmentEnds& ends)
{
    const int first = sheet.Route(route)._EditRouteFirstPoint + segment - 1;
    sheet._EditPoints[first] = ends.front();
    sheet._EditPoints[first + 1] = ends.back();
    sheet.RefreshBox(route);
}

/// Puts each of two parallel segments on the line of the other, if their neighbours allow.
bool ExchangeLines(Sheet& sheet, int firstRoute, int firstSegment, int secondRoute, int secondSegment)
{
    const PointRange firstPoints = sheet.RoutePoints(firstRoute);
    const PointRange secondPoints = sheet.RoutePoints(secondRoute);
    const Segment first{firstPoints, firstSegment};
    const Segment second{secondPoints, secondSegment};
    if (IsOnLine(second.start, first.start, first.direction)) return false;

    const auto firstEnds = SlideOntoLine(firstPoints, firstSegment, second);
    const auto secondEnds = SlideOntoLine(secondPoints, secondSegment, first);
    if (!firstEnds || !secondEnds) return false;

    MoveSegment(sheet, firstRoute, firstSegment, *firstEnds);
    MoveSegment(sheet, secondRoute, secondSegment, *secondEnds);
    TraceDetail(sheet, " double intersection erased R1 ", firstRoute, " seg ", firstSegment, " R2 ", secondRoute,
                " seg ", secondSegment);
    return true;
}

/// The neighbour of the `crossed` segment that runs parallel to `crossing` and crosses `following`; 0 for none.
int InterlockingSegment(const PointRange& points, int crossed, const Segment& crossing, const Segment& following)
{
    for (const int neighbour : {crossed - 1, crossed + 1}) {
        if (neighbour < 1 || neighbour > points.SegmentCount()) continue;
        const Segment segment{points, neighbour};
        if (AreParallel(crossing.direction, segment.direction) && CrossingOf(following, segment)) return neighbour;
    }
    return 0;
}

/// Removes the first double crossing of two routes; answers whether there was one.
bool UntanglePair(Sheet& sheet, int firstRoute, int secondRoute)
{
    const PointRange first = sheet.RoutePoints(firstRoute);
    const PointRange second = sheet.RoutePoints(secondRoute);
    for (int segment = 1; segment < first.SegmentCount(); ++segment) {
        const Segment crossing{first, segment};
        for (int crossed = 1; crossed <= second.SegmentCount(); ++crossed) {
            if (!CrossingOf(crossing, {second, crossed})) continue;
            TraceDetail(sheet, " intersection R1 ", firstRoute, " seg ", segment, " R2 ", secondRoute, " seg ",
                        crossed);
            const int partner = InterlockingSegment(second, crossed, crossing, {first, segment + 1});
            if (partner != 0 && ExchangeLines(sheet, firstRoute, segment, secondRoute, partner)) return true;
        }
    }
    return false;
}

RouteIndex RoutesToUntangle(const Sheet& sheet)
{
    return {sheet, [&](int route) { return sheet.RoutePoints(route).Size() >= kFewestPointsToUntangle; }};
}

/// Each pass finds the routes by their boxes as the passes before have left them.
bool UntangleFirstPair(Sheet& sheet)
{
    RouteIndex index = RoutesToUntangle(sheet);
    for (const int route : index.Routes())
        for (const int partner : index.PartnersOf(route))
            if (UntanglePair(sheet, route, partner)) return true;
    return false;
}

void ReverseConstraints(Sheet& sheet, int route)
{
    RouteRow& row = sheet.Route(route);
    int previous = 0;
    for (const int id : sheet.ConstraintsOf(route)) {
        ConstraintRow& constraint = sheet.constraints[id];
        constraint._EditCstNext = std::exchange(previous, id);
        if (int& segment = constraint._EditCstSegment; segment > 0) segment = row._EditRouteNbPoint - segment;
        if (int& vertex = constraint._EditCstVertex; vertex > 0) vertex = row._EditRouteNbPoint + 1 - vertex;
        constraint._EditCstDirection = -constraint._EditCstDirection;
    }
    row._EditRouteFirstCst = previous;
}

} // namespace

HRESULT EditOptimizeRoutes(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditOptimizeRoutes"};
    TraceSheet(sheet, "===== DUMP BEFORE OPTIMIZE ROUTES =====");
    RouteIndex index = RoutesToUntangle(sheet);

    // An exchange may tangle a route with a third one, so they could go round for ever. Two interlocked corners take
    // one exchange, which bounds those that can be of use.
    std::size_t passesLeft = 0;
    for (const int route : index.Routes())
        passesLeft += index.PartnersOf(route).size() * sheet.RoutePoints(route).Size();
    while (passesLeft > 0 && UntangleFirstPair(sheet)) --passesLeft;

    TraceSheet(sheet, "===== DUMP AFTER OPTIMIZE ROUTES =====");
    return trace.Exit();
}

HRESULT EditInvertRoute(Sheet& sheet, int route)
{
    const CallTrace trace{sheet, "EditInvertRoute", route};
    if (!sheet.IsRoute(route)) return E_FAIL;

    Points points = sheet.RoutePoints(route).Copy();
    std::ranges::reverse(points);
    RouteRow& row = sheet.Route(route);
    for (int slot = row._EditRouteFirstPoint; const Point& point : points) sheet._EditPoints[slot++] = point;

    std::swap(row._EditRouteStartPort, row._EditRouteEndPort);
    std::swap(row._EditRouteStartClearance, row._EditRouteEndClearance);
    std::swap(row._EditRouteStartStack, row._EditRouteEndStack);
    std::swap(row._EditRouteWStart, row._EditRouteWEnd);
    ReverseConstraints(sheet, route);
    row._EditRouteReversed = !row._EditRouteReversed;
    sheet.MarkChanged(route);

    if (IsDumping(sheet)) EditDumpElement(sheet, route);
    return trace.Exit();
}

} // namespace edition
