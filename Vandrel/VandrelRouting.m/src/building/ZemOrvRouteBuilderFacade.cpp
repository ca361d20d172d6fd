#include "ZemOrvRouteBuilderFacade.h"

#include "ZemMathLine2D.h"
#include "ZemOrvChecks.h"
#include "geometry/Polygons.h"

#include <algorithm>
#include <limits>

namespace {

using Points = ZemListValZemMathPoint2D;
using Vectors = ZemListValZemMathVector2D;
using Intersection = ZemMathLine2D::Intersection;

/// A point of a path weighs as much as this length.
constexpr double kPointScore = 10;

Vectors DirectionsToTry(const ZemMathVector2D& given)
{
    if (given != ZemMathVector2D{}) return {given};
    return {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
}

/// The directions in which a path leaves its two ends.
struct Way {
    ZemMathVector2D leavingStart;
    ZemMathVector2D leavingEnd;
};

/// Of equally good ways the first is kept.
ZemList<Way> WaysToTry(const ZemMathVector2D& startDirection, const ZemMathVector2D& endDirection)
{
    ZemList<Way> ways;
    for (const ZemMathVector2D& leavingEnd : DirectionsToTry(endDirection))
        for (const ZemMathVector2D& leavingStart : DirectionsToTry(startDirection))
            ways.Append({leavingStart, leavingEnd});
    return ways;
}

/// The lower, the better.
double ScoreOf(const Points& path)
{
    return kPointScore * path.Size() + geometry::LengthOf(path);
}

bool ComputePath(ZemOrvAutomaticRouting& router, Points& path)
{
    int route = 0;
    int error = 0;
    router.AutoComputeRoute(route, error);
    return error == ZemOrvAutomaticRouting::Computed && SUCCEEDED(router.AutoGetRoute(route, 0, path));
}

/// The last segment from `first` on that lies on the line; 0 when there is none.
int LastSegmentOn(const ZemMathLine2D& line, const Points& path, int first)
{
    for (int segment = path.Size() - 1; segment >= first; --segment) {
        ZemMathLine2D carrier;
        ZemMathPoint2D crossing;
        if (SUCCEEDED(carrier.Set(path[segment + 1], path[segment])) &&
            carrier.Intersect(line, crossing) == Intersection::Coincident)
            return segment;
    }
    return 0;
}

/// A line through a corner only does not count.
bool CrossesInsideASegment(const ZemMathLine2D& line, const Points& path)
{
    const auto sideOf = [&](const ZemMathPoint2D& point) {
        return Cross(line.GetDirection(), point - line.GetOrigin());
    };
    for (int segment = 1; segment < path.Size(); ++segment) {
        const bool isParallel = line.GetDirection().IsParallel(path[segment + 1] - path[segment]);
        if (!isParallel && sideOf(path[segment]) * sideOf(path[segment + 1]) < 0) return true;
    }
    return false;
}

/// Handles follow one another along the path, so each is looked for beyond the segment of the one before.
ZemRawCollint MapHandlesToSegments(const Points& path, const Points& handlePoints, const Vectors& handleDirections)
{
    using Facade = ZemOrvRouteBuilderFacade;
    ZemRawCollint mapping;
    int segment = 0;
    for (int handle = 1; handle <= handlePoints.Size(); ++handle) {
        ZemMathLine2D line;
        const bool hasLine = SUCCEEDED(line.Set(handlePoints[handle], handleDirections[handle]));
        segment = hasLine ? LastSegmentOn(line, path, segment + 1) : 0;
        if (segment != 0)
            mapping.Append(segment);
        else
            mapping.Append(hasLine && CrossesInsideASegment(line, path) ? Facade::kCrossesPath : Facade::kMissesPath);
    }
    return mapping;
}

} // namespace

void ZemOrvRouteBuilderFacade::Polylines::Add(const Points& polyline)
{
    slices.push_back({points.Size() + 1, polyline.Size()});
    for (const ZemMathPoint2D& point : polyline) points.Append(point);
}

HRESULT ZemOrvRouteBuilderFacade::InitRoutingProperties(double boxClearance, double routeWidth,
                                                        double extremityClearance)
{
    if (boxClearance != _boxClearance || routeWidth != _routeWidth) _prepared = nullptr;
    _boxClearance = boxClearance;
    _routeWidth = routeWidth;
    _extremityClearance = extremityClearance;
    return S_OK;
}

HRESULT ZemOrvRouteBuilderFacade::AddElementToAvoid(const Points& outline)
{
    ORV_CHECK(outline.Size() >= 4, E_UNEXPECTED);
    _elements.Add(outline);
    _prepared = nullptr;
    return S_OK;
}

void ZemOrvRouteBuilderFacade::AvoidObstaclesOf(std::shared_ptr<const ZemOrvAutomaticRouting> obstacles,
                                                std::vector<int> leftOut)
{
    _sharedObstacles = std::move(obstacles);
    _leftOutObstacles = std::move(leftOut);
    _elementsBeforeShared = _elements.slices.size();
    _prepared = nullptr;
}

HRESULT ZemOrvRouteBuilderFacade::AddRouteToAvoid(const Points& path)
{
    ORV_CHECK(path.Size() >= 2, E_UNEXPECTED);
    _prepared = nullptr;
    return _routerWithRoutes.AutoSetRefRoute(path, 1, path.Size());
}

void ZemOrvRouteBuilderFacade::AvoidRoutesOf(const ZemOrvAutomaticRouting& routes)
{
    _routerWithRoutes = routes;
    _prepared = nullptr;
}

void ZemOrvRouteBuilderFacade::LeaveOutRoutesToAvoid(std::vector<int> positions)
{
    if (positions != _leftOutRoutes) _prepared = nullptr;
    _leftOutRoutes = std::move(positions);
}

void ZemOrvRouteBuilderFacade::KeepOnlyRoutes()
{
    _elements = {};
    _sharedObstacles = nullptr;
    _leftOutObstacles.clear();
    _elementsBeforeShared = 0;
    _prepared = nullptr;
    _bestRoute.RemoveAll();
    _constraintMapping.RemoveAll();
    _hasFoundPath = false;
}

/// The obstacles are widened once, for all directions that are tried. That needs the route width, but not yet the ends.
ZemOrvAutomaticRouting ZemOrvRouteBuilderFacade::RouterWithObstacles() const
{
    ZemOrvAutomaticRouting router = _routerWithRoutes;
    AddObstaclesTo(router);
    return router;
}

void ZemOrvRouteBuilderFacade::AddObstaclesTo(ZemOrvAutomaticRouting& router) const
{
    for (const int position : _leftOutRoutes) router.AutoLeaveOutRefRoute(position);
    router.AutoSetInputParameters({}, {}, {}, {}, {}, {}, 0, 0, _routeWidth);

    Points outline;
    const auto addElements = [&](std::size_t from, std::size_t to) {
        for (std::size_t element = from; element < to; ++element) {
            const auto [first, count] = _elements.slices[element];
            outline.RemoveAll();
            for (int position = first; position < first + count; ++position) outline.Append(_elements.points[position]);
            router.AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop, outline, _boxClearance);
        }
    };
    if (!_sharedObstacles) {
        addElements(0, _elements.slices.size());
        return;
    }
    addElements(0, _elementsBeforeShared);
    router.AutoShareBoxesOf(*_sharedObstacles);
    for (const int box : _leftOutObstacles) router.AutoLeaveOutSharedBox(box);
    addElements(_elementsBeforeShared, _elements.slices.size());
}

HRESULT ZemOrvRouteBuilderFacade::BuildRoute(const ZemMathPoint2D& start, const ZemMathVector2D& startDirection,
                                             const ZemMathPoint2D& end, const ZemMathVector2D& endDirection,
                                             const Points& handlePoints, const Vectors& handleDirections)
{
    _hasFoundPath = false;
    ORV_CHECK(handlePoints.Size() == handleDirections.Size(), E_UNEXPECTED);
    double bestScore = std::numeric_limits<double>::infinity();
    const auto tryWay = [&](ZemOrvAutomaticRouting& router, const Way& way) {
        if (FAILED(router.AutoSetInputParameters(start, way.leavingStart, end, way.leavingEnd, handlePoints,
                                                 handleDirections, _extremityClearance, _extremityClearance,
                                                 _routeWidth)))
            return;
        Points path;
        if (!ComputePath(router, path) || !(ScoreOf(path) < bestScore)) return;
        bestScore = ScoreOf(path);
        _hasFoundPath = true;
        _constraintMapping = MapHandlesToSegments(path, handlePoints, handleDirections);
        _bestRoute = std::move(path);
    };

    // A computation uses its router up, so each starts from what the router is given again. The router is given all it
    // holds, the room that the computation before made apart: its lists keep their room as vectors do, which spares
    // each computation taking and giving back the room for its candidates.
    ZemOrvAutomaticRouting& router = _computing.router;
    for (const Way& way : WaysToTry(startDirection, endDirection)) {
        StartComputation(router);
        tryWay(router, way);
    }
    EndComputations(router);
    return S_OK;
}

void ZemOrvRouteBuilderFacade::StartComputation(ZemOrvAutomaticRouting& router)
{
    if (!_keepsObstaclesReady) {
        router = _routerWithRoutes;
        AddObstaclesTo(router);
        return;
    }
    if (!_prepared) {
        auto prepared = std::make_shared<ZemOrvAutomaticRouting>(RouterWithObstacles());
        prepared->AutoIndexInputs();
        _prepared = std::move(prepared);
    }
    router = *_prepared;
}

void ZemOrvRouteBuilderFacade::EndComputations(ZemOrvAutomaticRouting& router) const
{
    // A facade that keeps its obstacles ready serves one preview after another: between them its router keeps the room
    // alone, and lets go of the obstacles and routes that it shares, which their holders may then change in place.
    if (_keepsObstaclesReady) router = _routerWithRoutes;
    // Routes added to avoid meanwhile then join those that the copies share, as if it had never been made.
    router.AutoDropRefRoutes();
}

HRESULT ZemOrvRouteBuilderFacade::GetRouteDescription(ZemRawColldouble& description) const
{
    // Two reals for each inner point, appended one by one into room made at once.
    description.Reserve(description.Size() + 2 * std::max(0, _bestRoute.Size() - 2));
    for (int inner = 2; inner < _bestRoute.Size(); ++inner) {
        description.Append(_bestRoute[inner].x);
        description.Append(_bestRoute[inner].y);
    }
    return S_OK;
}

HRESULT ZemOrvRouteBuilderFacade::GetConstraintMapping(ZemRawCollint& mapping) const
{
    mapping.AppendAll(_constraintMapping);
    return S_OK;
}
