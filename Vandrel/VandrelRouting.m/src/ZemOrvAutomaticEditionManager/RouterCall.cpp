/*
 * Works out the points of one route section by handing the sheet's data to the automatic router
 * and checking what comes back. EditComputeRoute turns the line constraints into handles and
 * passes them to a RouterRun. The run sets the modes, then the ends and handles, then the routes
 * and symbols to avoid, and asks for the route last. When a run with a grid step above zero does
 * not succeed, a fresh RouterRun tries again with a step of 0.
 */
#include "Operations.h"
#include "Traces.h"
#include "ZemOrvAutomaticRouting.h"

namespace edition {
namespace {

constexpr int kRouterTraceLevel = 4;

/// The lines that the router has to follow, in order.
struct Handles {
    // Both lists are filled in pairs, so the same position, counted from 1, gives the point and
    // the direction of one line.
    Points points;
    Vectors directions;
};

/// A member of a family follows its central route instead of its own constraints.
bool IsBinding(const Sheet& sheet, const RouteRow& route, const ConstraintRow& constraint)
{
    // With 12 at position 3 of _EditFamilyCentralRoute, a route of family 3 is bound by
    // constraints whose _EditCstFamily is 12 and by no others. A family that is no position in
    // that list leaves the route bound by all its constraints that are not deleted.
    const int family = route._EditRouteFamily;
    const bool isMember = sheet._EditFamilyCentralRoute.HasPosition(family);
    return !constraint.IsDeleted() && (!isMember || constraint._EditCstFamily == sheet._EditFamilyCentralRoute[family]);
}

/// Whether a constraint holds the outermost segment at a port, which the port itself decides.
bool LiesAtPort(const RouteRow& route, const ConstraintRow& constraint, RouteEnd end)
{
    // A route of 5 points has 4 segments, so the outermost one is 1 at the start and 4 at the end.
    // A route without points never passes the test below.
    const int outermost = IndexFromEnd(end, route._EditRouteNbPoint - 1);
    return route._EditRouteNbPoint > 0 && route.Port(end) != 0 && constraint._EditCstSegment == outermost;
}

// Keeps the order of lineConstraints, on which Honours relies. With ports at both ends and ids 4,
// 7, 9, where 4 and 9 hold the outermost segments, only 7 becomes a handle; _EditKeepEndCst keeps
// 9 as well.
Handles CollectHandles(const Sheet& sheet, const RouteRequest& section, const std::vector<int>& lineConstraints)
{
    const RouteRow& route = sheet.Route(section.route);
    Handles handles;
    for (const int id : lineConstraints) {
        const ConstraintRow& constraint = sheet.constraints[id];
        if (!IsBinding(sheet, route, constraint)) continue;
        if (id == lineConstraints.front() && LiesAtPort(route, constraint, RouteEnd::Start)) continue;
        if (id == lineConstraints.back() && LiesAtPort(route, constraint, RouteEnd::End) && !sheet._EditKeepEndCst)
            continue;
        // The constraint stands for a whole line, so a single point on it is enough. The one taken
        // is the foot of the section's end point.
        handles.points.Append(FootOnLine(section.end.point, constraint._EditCstPoint, constraint._EditCstDirection));
        handles.directions.Append(constraint._EditCstDirection);
    }
    return handles;
}

// Compares lines, not stretches: for a segment from (0, 0) to (10, 0), the point (25, 0) with
// direction (1, 0) still counts.
bool RunsAlong(const PointRange& points, int segment, const Point& point, const Vector& direction)
{
    const Vector along = points.Direction(segment);
    return IsOnLine(point, points[segment], along) && AreParallel(along, direction);
}

/// Whether a route follows every handle in turn and arrives as it should.
bool Honours(const Sheet& sheet, const PointRange& points, const Handles& handles, const Terminal& end)
{
    // A segment uses up one handle at most, so two handles on the same line need two segments.
    // With handles on the lines of segments 1 and 3, next goes from 1 to 2, stays there for
    // segment 2 and ends at 3, past the last handle.
    int next = 1;
    for (int segment = 1; segment <= points.SegmentCount() && next <= handles.points.Size(); ++segment)
        if (RunsAlong(points, segment, handles.points[next], handles.directions[next])) ++next;

    const bool followsAll = next > handles.points.Size();
    const bool arrives = RunsAlong(points, points.SegmentCount(), end.point, end.direction);
    if (!followsAll) TraceError(sheet, " WARNING route invalidated because a missing constraint ");
    if (!arrives) TraceError(sheet, " WARNING route invalidated because a missing ending condition ");
    return followsAll && arrives;
}

/// One run of the router, with its inputs taken from the sheet.
class RouterRun {
public:
    // The run keeps references, so the sheet and the section must outlive it.
    RouterRun(Sheet& sheet, const RouteRequest& section)
        : _sheet{sheet}, _section{section}, _route{sheet.Route(section.route)}
    {
    }

    RouteResult Compute(const Handles& handles, double gridStep)
    {
        SetModes(gridStep);
        const Terminal& start = _section.start;
        const Terminal& end = _section.end;
        if (FAILED(_router.AutoSetInputParameters(start.point, start.direction, end.point, end.direction,
                                                  handles.points, handles.directions, ClearanceAt(start),
                                                  ClearanceAt(end), _route._EditRouteWidth)))
            return {};
        if (FAILED(AddRoutesToAvoid()) || FAILED(AddObstacles())) return {};

        RouteResult result;
        int found = 0;
        // Hands back result rather than an empty one, so that the router's error number reaches
        // EditComputeRoute and its trace.
        if (FAILED(_router.AutoComputeRoute(found, result.error)) || result.error != 0) return result;
        if (FAILED(_router.AutoGetRoute(found, 0.0, result.points))) return {};
        // A route is held to its handles only when the end constraint is to be kept and at least
        // one handle was given; otherwise the router's answer is taken as it is.
        if (_sheet._EditKeepEndCst && !handles.points.IsEmpty() && !Honours(_sheet, result.points, handles, end))
            return {.error = kDiagMissedConstraint};
        return result;
    }

private:
    bool IsCentralRoute() const { return _route._EditRouteFamily < 0; }

    /// An element that is still to be updated is not where it will be.
    bool IsInPlace(int id) const { return _sheet.Element(id)._EditElementStatus >= Status::Updated; }

    void SetModes(double gridStep)
    {
        // A negative _EditRouterTrace traces the router for all routes; 12 traces it for route 12
        // alone.
        if (_sheet._EditRouterTrace < 0 || _sheet._EditRouterTrace == _section.route)
            _router.AutoSetDebugTraces(kRouterTraceLevel);
        // Members of a family and central routes both get the implicit mode, since their family
        // number is positive or negative but not 0.
        if (_sheet.IsImplicit() || _route._EditRouteFamily != 0) _router.AutoSetImplicitMode();
        _router.AutoSetGrid(gridStep);
        if (_sheet._EditKeepEndCst) _router.AutoSetCompleteMode();
        if (IsCentralRoute()) _router.AutoSetParallelRoutes();
    }

    // A central route takes the terminal's clearance unchanged. For others it is the largest of
    // three: width 2, terminal clearance 1 and symbol clearance 5 give 5, and without a symbol the
    // result is 2.
    double ClearanceAt(const Terminal& terminal) const
    {
        if (IsCentralRoute()) return terminal.clearance;
        const double clearance = std::max(terminal.clearance, _route._EditRouteWidth);
        return terminal.symbol == 0 ? clearance
                                    : std::max(clearance, _sheet.Symbol(terminal.symbol)._EditSymbolClearance);
    }

    bool SharesPlainPort(const RouteRow& other, RouteEnd end) const
    {
        const int port = other.Port(end);
        // Without the test for 0, two ends that have no port would count as sharing one. A port
        // with a stack distance is left out because routes are set apart there.
        return port != 0 && (port == _route._EditRouteStartPort || port == _route._EditRouteEndPort) &&
               _sheet.Port(port)._EditPortStackDistance < _EditLengthTolerance;
    }

    bool LeavesLikeSection(int other, RouteEnd end) const
    {
        const auto extremity = EditElementExtremity(_sheet, other, end);
        // Being parallel is not enough: (1, 0) and (-1, 0) are parallel, but their dot product is
        // -1, so such a route does not count as leaving alike.
        const auto leavesLike = [&](const Terminal& terminal) {
            return extremity->point.SquareDistanceTo(terminal.point) < _EditLengthTolerance * _EditLengthTolerance &&
                   Dot(extremity->direction, terminal.direction) > 0 &&
                   AreParallel(extremity->direction, terminal.direction);
        };
        // The lambda dereferences extremity, so the optional has to be tested first.
        return extremity && (leavesLike(_section.start) || leavesLike(_section.end));
    }

    /// A route that sets out together with this one cannot be avoided.
    bool IsToAvoid(int id) const
    {
        // The caller has to make sure that the id is a route before its row is read here.
        const RouteRow& other = _sheet.Route(id);
        if (!IsInPlace(id) || other._EditRouteFamily < 0 || other._EditRouteShield) return false;
        return std::ranges::none_of(
            kRouteEnds, [&](RouteEnd end) { return SharesPlainPort(other, end) || LeavesLikeSection(id, end); });
    }

    HRESULT AddRoutesToAvoid()
    {
        if (_section.ignoresRoutes || _sheet._EditCollisionMode == CollisionMode::EndSymbols) return S_OK;
        for (const int id : _sheet.elements.Numbers()) {
            if (!_sheet.IsRoute(id) || !IsToAvoid(id)) continue;
            TraceDetail(_sheet, " Reference route ", id);
            const PointRange points = _sheet.RoutePoints(id);
            // The router is given the shared point array, with the place where this route's points
            // begin and their number.
            if (FAILED(_router.AutoSetRefRoute(_sheet._EditPoints, points.FirstPosition(), points.Size())))
                return E_FAIL;
        }
        return S_OK;
    }

    /// The symbols that the collision mode makes obstacles of, in rising order.
    std::vector<int> ObstacleSymbols() const
    {
        std::vector<int> symbols;
        const auto consider = [&](int id) {
            if (!_sheet.IsSymbol(id) || !IsInPlace(id)) return;
            const SymbolRow& symbol = _sheet.Symbol(id);
            if (symbol._EditSymbolNbPoint > 0 && symbol._EditSymbolShield == 0) symbols.push_back(id);
        };
        if (_sheet._EditCollisionMode == CollisionMode::Everything) {
            for (const int id : _sheet.elements.Numbers()) consider(id);
        } else {
            // Sorting the two ends keeps the promised order, and a symbol at both ends is taken
            // once: start 9 and end 4 give 4, 9, while 9 and 9 give a single 9.
            const auto [lower, higher] = std::minmax(_section.start.symbol, _section.end.symbol);
            consider(lower);
            if (higher != lower) consider(higher);
        }
        return symbols;
    }

    bool IsOwnStackSymbol(int symbol) const
    {
        return std::ranges::any_of(kRouteEnds,
                                   [&](RouteEnd end) { return _sheet.StackSymbolAt(_section.route, end) == symbol; });
    }

    HRESULT AddObstacle(int id)
    {
        const SymbolRow& symbol = _sheet.Symbol(id);
        double clearance = 0;
        // An unlinked symbol goes in with an offset contour, widened to at least the route's
        // width. A linked one goes in as an outer loop with the route's width, unless it is a
        // stack symbol of this very route, which falls through to the last call with clearance 0.
        if (symbol._EditSymbolLink == 0) {
            clearance = std::max(_route._EditRouteWidth, symbol._EditSymbolClearance);
            // Has to come before the call at the end, which reads the position of the offset
            // points from the symbol's row.
            EditBuildOffsetSymbol(_sheet, id, Rebuild::WhenWidthDiffers, clearance);
        } else if (!IsOwnStackSymbol(id)) {
            return _router.AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop, _sheet.SymbolContour(id).Copy(),
                                              _route._EditRouteWidth);
        }
        return _router.AutoSetBoundingBox(_sheet._EditPoints, _sheet.Element(id)._EditElementFirstPoint,
                                          symbol._EditSymbolNbPoint, symbol._EditSymbolOffsetFirstPoint, clearance);
    }

    HRESULT AddObstacles()
    {
        const Ids symbols{ObstacleSymbols()};
        for (const int id : symbols) {
            TraceDetail(_sheet, " Symbol ", id, id == _section.start.symbol ? " start symbol " : "",
                        id == _section.end.symbol ? " end symbol " : "");
            if (FAILED(AddObstacle(id))) return E_FAIL;
        }
        // The end symbols are named by their position in the list, which fits the router's boxes
        // because the loop adds one box per symbol in that same order. Skipping a symbol inside
        // the loop would shift the numbers after it.
        return _router.AutoSetExtremityBoxes(symbols.Locate(_section.start.symbol),
                                             symbols.Locate(_section.end.symbol));
    }

    Sheet& _sheet;
    const RouteRequest& _section;
    const RouteRow& _route;
    ZemOrvAutomaticRouting _router;
};

} // namespace

RouteResult EditComputeRoute(Sheet& sheet, const RouteRequest& section, const std::vector<int>& lineConstraints)
{
    const CallTrace trace{sheet, "EditComputeRoute", section.route};
    const Handles handles = CollectHandles(sheet, section, lineConstraints);
    RouteResult result = RouterRun{sheet, section}.Compute(handles, sheet._EditGridStep);
    // Without a grid step the second run would repeat the first, so it is left out. A new
    // RouterRun starts with a router of its own and carries over no modes or obstacles.
    if (!result.Succeeded() && sheet._EditGridStep > 0) {
        TraceDetail(sheet, " WARNING: Recomputation without snapping on the grid ");
        result = RouterRun{sheet, section}.Compute(handles, 0);
    }
    trace.Exit(S_OK, " Error ", result.error);
    return result;
}

} // namespace edition
