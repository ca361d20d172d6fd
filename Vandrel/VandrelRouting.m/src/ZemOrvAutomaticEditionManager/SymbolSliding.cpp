// A symbol between two routes that leave it in opposite directions sits on a through line, and can slide along it.

#include "ExplicitEdits.h"
#include "Segment.h"
#include "Stacking.h"

namespace edition {
namespace {

constexpr OutcomeTexts kOutcome{"----- SlideSymbol OUTPUT -----", " no impacted object after slide symbol",
                                "----DUMP OF ALL THE ELEMENTS AFTER SLIDE SYMBOL----"};

/// On a symbol with branches, a route is preferred only when it lies within 60 degrees of the line of the slide.
constexpr double kAlongSlideCosine = 0.5;

/// A port of the symbol with its one route.
struct Arm {
    int port = 0;
    int route = 0;
    RouteEnd end = RouteEnd::Start; ///< The end of the route that is at the port.
    Extremity connection;
};

std::optional<Arm> ArmAt(const Sheet& sheet, int port)
{
    const int route = OnlyRouteAt(sheet, port);
    if (!IsDrawnRoute(sheet, route)) return std::nullopt;
    const auto connection = EditElementExtremity(sheet, port);
    if (!connection) return std::nullopt;
    return Arm{port, route, EndAtPort(sheet.Route(route), port), *connection};
}

bool HasRouteAtUnsetPort(const Sheet& sheet, int symbol)
{
    return std::ranges::any_of(sheet.PortsOf(symbol), [&](int port) {
        return sheet.Port(port)._EditPortFirstRoute != 0 && !sheet.Port(port).HasDirection();
    });
}

bool AreBackToBack(const Extremity& first, const Extremity& second)
{
    const Vector between = second.point - first.point;
    return AreOpposite(first.direction, second.direction) &&
           (between.Norm() < _EditLengthTolerance || std::abs(Cross(first.direction, between)) < _EditAngularTolerance);
}

std::optional<Arm> FindOppositeArm(const Sheet& sheet, int symbol, const Arm& near)
{
    const auto distanceFromAxis = [&](const Arm& arm) {
        return std::abs(Cross(near.connection.direction, arm.connection.point - near.connection.point));
    };
    std::optional<Arm> opposite;
    for (const int port : sheet.PortsOf(symbol)) {
        const auto arm = ArmAt(sheet, port);
        if (!arm || !AreOpposite(near.connection.direction, arm->connection.direction)) continue;
        if (!opposite || distanceFromAxis(*arm) < distanceFromAxis(*opposite)) opposite = arm;
    }
    const bool isThroughLine =
        opposite && opposite->route != near.route && distanceFromAxis(*opposite) <= _EditLengthTolerance;
    return isThroughLine ? opposite : std::nullopt;
}

bool IsOnThroughLine(const Sheet& sheet, int symbol, int port)
{
    const auto arm = ArmAt(sheet, port);
    return arm && FindOppositeArm(sheet, symbol, *arm);
}

/// The route of the symbol that comes nearest the target, and where it does.
struct NearestRoute {
    int route = 0;
    Point point;
    bool isBranch = false; ///< It lies across the slide and on no through line, so any route along the slide beats it.
};

std::optional<NearestRoute> FindNearestRoute(const Sheet& sheet, int symbol, const Point& target, const Vector& slide)
{
    const std::vector<int> ports = sheet.PortsOf(symbol);
    std::optional<NearestRoute> nearest;
    for (const int port : ports) {
        for (const int route : LiveRoutesAt(sheet, port)) {
            const auto foot = sheet.IsUpdated(route) ? EditProjectPointOnRoute(sheet, route, target) : std::nullopt;
            if (!foot) continue;
            const double cosine = Dot(sheet.RoutePoints(route).Direction(foot->segment), slide);
            const bool isAlong = ports.size() <= 2 || std::abs(cosine) > kAlongSlideCosine;
            if (!nearest)
                nearest = NearestRoute{route, foot->point, !isAlong && !IsOnThroughLine(sheet, symbol, port)};
            else if (isAlong && (nearest->isBranch ||
                                 target.SquareDistanceTo(foot->point) < target.SquareDistanceTo(nearest->point)))
                nearest = NearestRoute{route, foot->point};
        }
    }
    return nearest;
}

/// The points of an arm's route from the symbol outwards, without the one at the symbol.
Points OutwardPoints(const Sheet& sheet, const Arm& arm)
{
    Points points = sheet.RoutePoints(arm.route).Copy();
    if (arm.end == RouteEnd::End) std::ranges::reverse(points);
    points.RemovePosition(1);
    return points;
}

/// The two routes of a through line as one path, from the far end of the near arm to that of the opposite one.
struct ThroughLine {
    Arm near;
    Arm opposite;
    Points path;
    Point target;        ///< Where on the path the symbol is to go.
    double lengthNeeded; ///< By the symbol and the clearances on both its sides.

    Point Centre() const { return Midpoint(near.connection.point, opposite.connection.point); }
};

std::optional<ThroughLine> FindThroughLine(const Sheet& sheet, int symbol, const Point& target, const Vector& slide)
{
    const auto nearest = FindNearestRoute(sheet, symbol, target, slide);
    if (!nearest) return std::nullopt;
    TraceDetail(sheet, "     projection route ", nearest->route, " projection point ", XY{nearest->point});

    const RouteRow& route = sheet.Route(nearest->route);
    const bool leavesSymbol = sheet.IsPortOf(route._EditRouteStartPort, symbol);
    const auto near = ArmAt(sheet, leavesSymbol ? route._EditRouteStartPort : route._EditRouteEndPort);
    const auto opposite = near ? FindOppositeArm(sheet, symbol, *near) : std::nullopt;
    if (!opposite) return std::nullopt;

    Points path = OutwardPoints(sheet, *near);
    std::ranges::reverse(path);
    path.AppendAll(OutwardPoints(sheet, *opposite));
    const double lengthNeeded = near->connection.point.DistanceTo(opposite->connection.point) +
                                route.Clearance(near->end) + sheet.Route(opposite->route).Clearance(opposite->end);
    TraceDetail(sheet, " symbol length ", lengthNeeded);
    TracePoints(sheet, symbol, path);
    return ThroughLine{*near, *opposite, path, nearest->point, lengthNeeded};
}

/// The first segment of the path that has the target strictly between its ends; 0 for none.
int FindLandingSegment(const ThroughLine& line)
{
    for (int index = 1; index < line.path.Size(); ++index) {
        const Segment segment{line.path, index};
        const double position = segment.PositionOf(line.target);
        if (std::abs(segment.OffsetOf(line.target)) < segment.length * _EditLengthTolerance && position > 0 &&
            position < segment.length)
            return index;
    }
    return 0;
}

/// Gives an arm's route its share of the path, which runs from the symbol outwards.
void RelayArm(Sheet& sheet, const Arm& arm, const Point& atSymbol, Points outward)
{
    outward.InsertAt(1, atSymbol);
    if (arm.end == RouteEnd::End) std::ranges::reverse(outward);
    sheet.StoreRoutePoints(arm.route, outward);
    sheet.Element(arm.route)._EditElementStatus = Status::Updated;
    sheet.MarkChanged(arm.route);
    TracePoints(sheet, arm.route, outward);
}

/// Cuts the path anew on the landing segment, and answers the move that puts the symbol into the cut.
Transformation RelayThroughLine(Sheet& sheet, const ThroughLine& line, int landing)
{
    // The symbol and its clearances stay on the segment at both its ends, which the caller has checked is longer.
    const Segment segment{line.path, landing};
    const double halfNeeded = line.lengthNeeded / 2;
    const Point centre =
        segment.At(std::clamp(segment.PositionOf(line.target), halfNeeded, segment.length - halfNeeded));
    const Vector& nearDirection = line.near.connection.direction;
    const auto movedPort = [&](const Arm& arm) {
        return centre - Dot(nearDirection, arm.connection.point - line.Centre()) * segment.direction;
    };

    const auto cut = line.path.begin() + landing;
    RelayArm(sheet, line.near, movedPort(line.near),
             {std::reverse_iterator{cut}, std::reverse_iterator{line.path.begin()}});
    RelayArm(sheet, line.opposite, movedPort(line.opposite), {cut, line.path.end()});
    return EditComputeTransformation(sheet, line.Centre(), {1, 0}, {0, 1}, TransformationKind::Rotation,
                                     nearDirection.GetAngleTo(-segment.direction), centre - line.Centre());
}

/// Moves the symbol with all that hangs on it or on the two routes, which are in place already.
HRESULT MoveOnLine(Sheet& sheet, int symbol, const ThroughLine& line, const Transformation& move, Ids& impactedIds,
                   ZemRawCollint& errorDiags)
{
    const NestedSelection selection{sheet};
    for (const int id : {line.near.route, line.opposite.route, symbol}) EditAddSelectedElement(sheet, id);
    sheet.selection.Remove({line.near.route, line.opposite.route});
    return EditApplyMove(sheet, move, impactedIds, errorDiags);
}

HRESULT SlideSymbol(Sheet& sheet, int symbol, const Point& target, const Vector& direction, Ids& impactedIds,
                    ZemRawCollint& errorDiags, int& error)
{
    const auto line = FindThroughLine(sheet, symbol, target, direction);
    const int landing = line ? FindLandingSegment(*line) : 0;
    if (landing == 0) {
        error = kErrorNoThroughLine;
        return S_OK;
    }
    if (Segment{line->path, landing}.length <= line->lengthNeeded) {
        TraceError(sheet, " ERROR too short segment ");
        error = kErrorNoRoom;
        return S_OK;
    }

    const Transformation move = RelayThroughLine(sheet, *line, landing);
    if (FAILED(MoveOnLine(sheet, symbol, *line, move, impactedIds, errorDiags))) return E_FAIL;
    return HoldShapes(sheet, line->near.route, line->opposite.route);
}

} // namespace

HRESULT EditCheckSlideSymbol(const Sheet& sheet, int symbol, const Vector& direction, bool& canSlide)
{
    const CallTrace trace{sheet, "EditCheckSlideSymbol"};
    canSlide = false;
    if (HasRouteAtUnsetPort(sheet, symbol)) return trace.Exit(E_FAIL);

    std::vector<Arm> arms;
    for (const int port : sheet.PortsOf(symbol))
        if (const auto arm = ArmAt(sheet, port); arm && sheet.IsUpdated(arm->route)) arms.push_back(*arm);

    std::vector<std::pair<int, int>> pairs;
    for (const Arm& leading : arms) {
        if (std::abs(leading.connection.direction.GetAngleTo(direction)) >= ZemPIBY4) continue;
        for (const Arm& trailing : arms)
            if (AreBackToBack(leading.connection, trailing.connection)) pairs.emplace_back(leading.port, trailing.port);
    }
    if (pairs.size() > 1) TraceDetail(sheet, " Unslidable symbol ambiguous solution ", symbol);

    canSlide = pairs.size() == 1;
    if (!canSlide) return trace.Exit(S_OK, " unslidable symbol ");
    return trace.Exit(S_OK, " slidable symbol ", pairs.front().first, " ", pairs.front().second);
}

HRESULT EditApplySlideSymbol(Sheet& sheet, int symbol, const Point& target, const Vector& direction, Ids& impactedIds,
                             ZemRawCollint& errorDiags, int& error)
{
    const CallTrace trace{sheet, "EditApplySlideSymbol", symbol, " pt ", XY{target, ", "}};
    error = 0;
    if (sheet.IsImplicit()) return Refuse(sheet, kSlideNeedsExplicitMode);
    TraceSheet(sheet, "----DUMP OF ALL THE ELEMENTS BEFORE SLIDE SYMBOL----");
    if (!sheet.IsSymbol(symbol) || HasRouteAtUnsetPort(sheet, symbol) || !AreWithinReach(target, direction))
        return RefuseEdit(sheet, impactedIds, errorDiags, " ERROR invalid symbol ", symbol);

    Transaction transaction{sheet, impactedIds, errorDiags};
    const HRESULT result = SlideSymbol(sheet, symbol, target, direction, impactedIds, errorDiags, error);
    transaction.Close(error);

    TraceOutcome(sheet, kOutcome, result, impactedIds, errorDiags);
    return trace.Exit(result, " error ", error);
}

} // namespace edition
