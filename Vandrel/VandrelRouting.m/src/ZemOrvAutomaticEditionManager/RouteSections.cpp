#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// The length of route that is worth spending to save one segment.
constexpr double kSegmentCost = 10;

constexpr Vector kAlongX{1, 0};
constexpr Vector kAlongY{0, 1};

/// A stretch of a route between two limits, each a point constraint or else (0) the route's own end.
struct Section {
    int from = 0;
    int to = 0;
    std::vector<int> lineConstraints{};
};

std::vector<Section> CutIntoSections(const Sheet& sheet, const RouteRequest& request)
{
    const RouteRow& route = sheet.Route(request.route);
    const auto isKnown = [&](RouteEnd end) { return route.Port(end) != 0 || route._EditRouteNbPoint > 0; };

    std::vector<Section> sections;
    Section open;
    const auto closeAt = [&](int limit) {
        open.to = limit;
        if (open.from != 0 || isKnown(RouteEnd::Start)) sections.push_back(std::move(open));
        open = {.from = limit};
    };
    for (const int id : sheet.ConstraintChain(request.firstConstraint)) {
        if (sheet.constraints[id].IsPoint())
            closeAt(id);
        else
            open.lineConstraints.push_back(id);
    }
    if (open.from != 0) open.lineConstraints.clear(); // Those after the last point constraint do not count.
    if (isKnown(RouteEnd::End)) closeAt(0);
    return sections;
}

/// (0, 0) while the route has no segment.
Vector LastDirection(const PointRange& route)
{
    return route.Size() < 2 ? Vector{} : route.Direction(route.SegmentCount());
}

bool IsNotAgainst(const Vector& direction, const Vector& other)
{
    return Dot(direction, other) > -_EditLengthTolerance;
}

/// The ways to leave towards the end of a section without turning back on the route so far.
Vectors StartDirections(const Sheet& sheet, const Vector& towardsEnd, const Points& routeSoFar)
{
    const Vector arrival = LastDirection(routeSoFar);
    Vectors directions;
    if (sheet.AllowsDiagonals() && IsDiagonal(towardsEnd) && !routeSoFar.IsEmpty() &&
        Dot(arrival, towardsEnd) > -_EditAngularTolerance)
        directions.Append(towardsEnd);
    for (const Vector& axis : {kAlongX, kAlongY}) {
        if (IsNotAgainst(axis, towardsEnd) && IsNotAgainst(axis, arrival))
            directions.Append(axis);
        else if (IsNotAgainst(-axis, towardsEnd) && IsNotAgainst(-axis, arrival))
            directions.Append(-axis);
    }
    if (directions.IsEmpty())
        for (const Vector& axis : {kAlongX, kAlongY}) directions.Append(IsNotAgainst(axis, arrival) ? axis : -axis);
    return directions;
}

/// The ways to arrive, pointing from the end back along the route.
Vectors EndDirections(const Sheet& sheet, const Vector& towardsEnd, const Vector& firstStartDirection)
{
    Vectors directions;
    if (sheet.AllowsDiagonals() && std::abs(Cross(firstStartDirection, towardsEnd)) < _EditLengthTolerance)
        directions.Append(-towardsEnd);
    for (const Vector& arrival : {kAlongX, -kAlongX, kAlongY, -kAlongY})
        if (IsNotAgainst(arrival, towardsEnd)) directions.Append(-arrival);
    return directions;
}

/// Fills whichever of the two lists is empty with the directions worth trying.
void EditDefinePossibleLimitConditions(const Sheet& sheet, const Point& start, const Point& end,
                                       const Points& routeSoFar, Vectors& startDirections, Vectors& endDirections)
{
    const CallTrace trace{sheet, "EditDefinePossibleLimitConditions"};
    const Vector towardsEnd = DirectionBetween(start, end);
    if (startDirections.IsEmpty()) startDirections = StartDirections(sheet, towardsEnd, routeSoFar);
    if (endDirections.IsEmpty()) endDirections = EndDirections(sheet, towardsEnd, startDirections.First());

    // There is always a way to start; there is none to end when the distance overflows.
    if (endDirections.IsEmpty()) {
        TraceDetail(sheet, " ERROR no ending direction ");
        return TraceError(sheet, " ERROR impossible to define a starting or ending direction ");
    }
    trace.Exit();
}

double CostOf(const PointRange& candidate, const Points& routeSoFar)
{
    double cost = 0;
    for (int segment = 1; segment <= candidate.SegmentCount(); ++segment) cost += candidate.Length(segment);
    cost += kSegmentCost * candidate.SegmentCount();
    const bool goesStraightOn = !routeSoFar.IsEmpty() && AreParallel(candidate.Direction(1), LastDirection(routeSoFar));
    return goesStraightOn ? cost - kSegmentCost : cost;
}

/// A section that ends at a point constraint has no symbol there, and its direction is still to be chosen.
Terminal TerminalAt(const Point& point)
{
    return {Extremity{point, {}}};
}

RouteRequest RequestFor(const Sheet& sheet, RouteRequest request, const Section& section, const Points& routeSoFar)
{
    const auto pointOf = [&](int constraint) { return sheet.constraints[constraint]._EditCstPoint; };
    if (section.from != 0) request.start = TerminalAt(routeSoFar.IsEmpty() ? pointOf(section.from) : routeSoFar.Last());
    if (section.to != 0) request.end = TerminalAt(pointOf(section.to));
    return request;
}

/// The cheapest route over all pairs of directions at the two limits.
RouteResult ComputeSection(Sheet& sheet, const RouteRequest& whole, const Section& section, const Points& routeSoFar)
{
    RouteRequest request = RequestFor(sheet, whole, section, routeSoFar);
    Vectors startDirections = section.from == 0 ? Vectors{whole.start.direction} : Vectors{};
    Vectors endDirections = section.to == 0 ? Vectors{whole.end.direction} : Vectors{};
    EditDefinePossibleLimitConditions(sheet, request.start.point, request.end.point, routeSoFar, startDirections,
                                      endDirections);

    Points best;
    int lastError = 0;
    for (const Vector& startDirection : startDirections) {
        for (const Vector& endDirection : endDirections) {
            request.start.direction = startDirection;
            request.end.direction = endDirection;
            RouteResult candidate = EditComputeRoute(sheet, request, section.lineConstraints);
            if (candidate.error != 0)
                lastError = candidate.error;
            else if (!candidate.Succeeded())
                return {.error = lastError};
            else if (best.IsEmpty() || CostOf(candidate.points, routeSoFar) < CostOf(best, routeSoFar))
                best = std::move(candidate.points);
        }
    }
    return best.IsEmpty() ? RouteResult{.error = lastError} : RouteResult{.points = std::move(best)};
}

/// The joint is dropped where the section goes straight on.
void Join(Points& route, const PointRange& section)
{
    if (route.IsEmpty())
        route.Append(section.First());
    else if (std::abs(Cross(section.Direction(1), LastDirection(route))) <= _EditLengthTolerance)
        route.RemovePosition(route.Size());
    for (const Point& point : section.WithoutFirst()) route.Append(point);
}

} // namespace

RouteResult EditComputeRouteManager(Sheet& sheet, const RouteRequest& request)
{
    const CallTrace trace{sheet, "EditComputeRouteManager", request.route};
    RouteResult result;
    for (const Section& section : CutIntoSections(sheet, request)) {
        const RouteResult computed = ComputeSection(sheet, request, section, result.points);
        if (!computed.Succeeded()) {
            TraceError(sheet, " ERROR: impossible to compute a section ", computed.error);
            result = computed;
            break;
        }
        Join(result.points, computed.points);
    }
    trace.Exit(S_OK, " Error ", result.error);
    return result;
}

} // namespace edition
