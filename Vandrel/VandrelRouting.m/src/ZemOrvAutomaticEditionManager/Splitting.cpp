/*
 * Cuts a route in two at its point nearest to a given one, in explicit mode and within a
 * transaction. The point is first projected on the route, then the whole route is cloned, and
 * finally the route and its clone are each reduced to one half. Cloning first gives both halves
 * the same values and constraints to start from. The cut ends are either left free or joined to
 * two ports of a small junction symbol.
 */
#include "ExplicitEdits.h"
#include "Segment.h"

namespace edition {
namespace {

// The junction's contour runs from -0.5 to 0.5 on both axes, a square of side 1 about the cut.
constexpr double kJunctionHalfSide = 0.5;
constexpr double kJunctionClearance = 1.0;

/// Registers a second route with the ends, the values and the constraints of the first. Answers its Id, 0 on failure.
int CloneRoute(Sheet& sheet, int route)
{
    const RouteRow& row = sheet.Route(route);
    int clone = 0;
    EditAddRoute(sheet, sheet.RoutePoints(route).Copy(), row._EditRouteWidth, row._EditRouteStartClearance,
                 row._EditRouteEndClearance, row._EditRouteStartPort, row._EditRouteEndPort, row._EditRouteStartStack,
                 row._EditRouteEndStack, clone);
    // The result of the registration is not read; an Id that is still 0 is what tells of a
    // failure.
    if (clone == 0) return 0;

    sheet.Element(clone)._EditElementOrigin = route;
    sheet.Route(clone)._EditRouteFirstCst = EditConstraintsDuplicate(sheet, route, {});
    // The copied chain must already hang from the clone, since ConstraintsOf starts there. Each
    // copy then has to name the clone as its route, because InsertConstraint finds the chain
    // through that field.
    for (const int id : sheet.ConstraintsOf(clone)) {
        sheet.constraints[id]._EditCstSource = 0;
        sheet.constraints[id]._EditCstRoute = clone;
    }
    return clone;
}

/// The ports at which the two halves of a route meet; 0 without a junction.
struct Junction {
    // The half that runs on to the route's end starts at this port; the other port takes the end
    // of the first half.
    int towardsEnd = 0;
    int towardsStart = 0;
};

Junction AddJunction(Sheet& sheet, const Point& centre, const Vector& direction)
{
    constexpr double half = kJunctionHalfSide;
    int symbol = 0;
    // The symbol's first axis follows the direction of the cut segment. In its frame (1, 0)
    // therefore points onwards along the route and (-1, 0) back, which is how the two ports below
    // differ.
    EditAddSymbol(sheet, 0, {{-half, -half}, {half, -half}, {half, half}, {-half, half}}, kJunctionClearance, centre,
                  direction, LeftNormal(direction), symbol);

    Junction junction;
    EditAddPort(sheet, symbol, {}, {}, {1, 0}, {0, 1}, {}, {1, 0}, 0, junction.towardsEnd);
    EditAddPort(sheet, symbol, {}, {}, {1, 0}, {0, 1}, {}, {-1, 0}, 0, junction.towardsStart);
    return junction;
}

/// Reduces a route to one of the halves, whose end `cutEnd` is the new one.
void KeepHalf(Sheet& sheet, int route, const Points& half, RouteEnd cutEnd, int port)
{
    // Port 0 leaves the cut end free. Either way the route leaves the list of the port that it no
    // longer reaches.
    sheet.SetRoutePort(route, cutEnd, port);
    RouteRow& row = sheet.Route(route);
    // These values belonged to the former end, which is now on the other half.
    row.Clearance(cutEnd) = row.Stack(cutEnd) = row.InnerLength(cutEnd) = 0;
    sheet.StoreRoutePoints(route, half);
    sheet.MarkChanged(route);
    // Has to follow the storing of the points, so that the constraints are matched with the half
    // and not with the whole route. Those left without a match are unmapped.
    EditConstraintsUpdate(sheet, route, Unmatched::Unmap);
}

/// Both halves include the cut, which is the vertex itself when it falls next to one.
std::pair<Points, Points> Halves(const PointRange& points, const Projection& cut)
{
    // For points A B C D and a cut X inside segment 2, this is C, and the halves are A B X and X C
    // D. A cut on B comes as segment 2 with position 0; X is then not added, and the halves are A
    // B and B C D.
    const auto afterCut = points.begin() + cut.segment;
    Points before{points.begin(), afterCut};
    if (cut.position >= _EditLengthTolerance) before.Append(cut.point);
    Points after{afterCut, points.end()};
    after.InsertAt(1, before.Last());
    return {before, after};
}

/// Answers the Id of the new route, 0 on failure.
int Split(Sheet& sheet, int route, const Projection& cut, bool keepStart, bool withJunction)
{
    const int clone = CloneRoute(sheet, route);
    if (clone == 0) return 0;

    const PointRange points = sheet.RoutePoints(route);
    // The halves are lists of their own, so storing the first cannot disturb the second.
    const auto [before, after] = Halves(points, cut);
    const Junction junction = withJunction ? AddJunction(sheet, cut.point, points.Direction(cut.segment)) : Junction{};
    // The route keeps its Id on the half that the caller wants to keep, and the clone takes the
    // other.
    KeepHalf(sheet, keepStart ? route : clone, before, RouteEnd::End, junction.towardsStart);
    KeepHalf(sheet, keepStart ? clone : route, after, RouteEnd::Start, junction.towardsEnd);
    return clone;
}

} // namespace

std::optional<Projection> EditProjectPointOnRoute(const Sheet& sheet, int route, const Point& point)
{
    const CallTrace trace{sheet, "EditProjectPointOnRoute", route};
    const PointRange points = sheet.RoutePoints(route);
    const int last = points.SegmentCount();

    std::optional<Projection> nearest;
    double nearestDistance = kUnbounded;
    for (int index = 1; index <= last; ++index) {
        const Segment segment{points, index};
        // Beyond either end of the segment, the nearest point is that end.
        const double position = std::clamp(segment.PositionOf(point), 0.0, segment.length);
        const double distance = point.DistanceTo(segment.At(position));
        // A segment without length has no direction to project on. The strict comparison lets the
        // earlier of two equally near segments win, and its negated form also turns down a
        // distance that is not a number.
        if (segment.length == 0 || !(distance < nearestDistance)) continue;

        nearestDistance = distance;
        const bool nearStart = position < _EditLengthTolerance;
        const bool nearEnd = position > segment.length - _EditLengthTolerance;
        // A hit on an inner vertex is given as the start of the next segment: position 10 on a
        // segment of length 10 becomes position 0 on the one after. Only the two ends of the route
        // set the last flag.
        if (nearEnd && index < last)
            nearest = Projection{index + 1, 0, points[index + 1]};
        else
            nearest = Projection{index, position, segment.At(position), nearEnd || (nearStart && index == 1)};
    }
    if (nearest) TraceDetail(sheet, " projection on segment ", nearest->segment, " w ", nearest->position);
    trace.Exit();
    return nearest;
}

HRESULT EditSplitRoute(Sheet& sheet, int route, int keepStart, int withJunction, const Point& point, int& otherRoute,
                       Ids& impactedIds, ZemRawCollint& errorDiags)
{
    const CallTrace trace{sheet, "EditSplitRoute", route};
    otherRoute = 0;
    if (sheet.IsImplicit()) return Refuse(sheet, kEditNeedsExplicitMode);
    if (!IsDrawnRoute(sheet, route) || !AreWithinReach(point))
        return RefuseEdit(sheet, impactedIds, errorDiags, " ERROR invalid route ", route);

    Transaction transaction{sheet, impactedIds, errorDiags};
    // A cut at an end of the route splits nothing and answers the route itself, which counts as
    // success. Without a projection, or when cloning fails, the answer stays 0 and the call ends
    // in E_FAIL.
    if (const auto cut = EditProjectPointOnRoute(sheet, route, point))
        otherRoute = cut->atRouteEnd ? route : Split(sheet, route, *cut, keepStart == 1, withJunction == 1);
    transaction.Close();

    TraceSheet(sheet, "===== dump output of EditSplitRoute ", route, " , ", otherRoute, " =====");
    return trace.Exit(otherRoute != 0 ? S_OK : E_FAIL);
}

} // namespace edition
