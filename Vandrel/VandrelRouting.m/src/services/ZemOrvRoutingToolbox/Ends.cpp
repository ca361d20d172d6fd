#include "ZemIOrvConnectionPointAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvWayPointLinkRep.h"
#include "services/EndGeometry.h"

namespace {

/// The end of `route` that is on a connection point; the later one when both are.
ZemIOrvExtremity_var FindEndOn(const ZemIOrvConnectionPointAccess_var& point, const ZemBaseUnknown_var& route)
{
    ORV_CHECK_HANDLE(point, {});
    ZemListValZemBaseUnknown_var components;
    ORV_CHECK_CALL(point->GetConnectedComponents(components), {});
    ZemIOrvExtremity_var found;
    for (const ZemIOrvExtremity_var end : components)
        if (end && end->GetRoute() == route) found = end;
    ORV_CHECK_HANDLE(found, {});
    return found;
}

/// The middles of the inner segments of a link path.
ZemListValZemMathPoint2D SegmentHandlesOf(const ZemOrvWayPointLinkRep& link)
{
    ZemListValZemMathPoint2D handles;
    for (int handle = 0; handle < link.GetNbSegmentHandles(); ++handle) {
        float x = 0;
        float y = 0;
        link.GetSegmentHandlePosition(handle, x, y);
        handles.Append({x, y});
    }
    return handles;
}

/// The polyline that runs level with each target in turn, by horizontal and vertical steps in alternation.
ZemListValZemMathPoint2D StairsThrough(const ZemMathPoint2D& start, bool isHorizontal,
                                       const ZemListValZemMathPoint2D& targets)
{
    ZemListValZemMathPoint2D points{start};
    for (const ZemMathPoint2D& target : targets) {
        const ZemMathPoint2D last = points.Last();
        points.Append(isHorizontal ? ZemMathPoint2D{target.x, last.y} : ZemMathPoint2D{last.x, target.y});
        isHorizontal = !isHorizontal;
    }
    return points;
}

} // namespace

HRESULT ZemOrvRoutingToolbox::RetrieveRouteStartPosition(const ZemIOrvRouteAccess_var& route, ZemMathPoint2D& position)
{
    return ReadPositionInView(RouteEnd::A(route), position);
}

HRESULT ZemOrvRoutingToolbox::RetrieveRouteEndPosition(const ZemIOrvRouteAccess_var& route, ZemMathPoint2D& position)
{
    return ReadPositionInView(RouteEnd::B(route), position);
}

HRESULT ZemOrvRoutingToolbox::RetrieveRouteStartOrientation(const ZemIOrvRouteAccess_var& route,
                                                            ZemMathVector2D& direction)
{
    return ReadDirectionInView(RouteEnd::A(route), direction);
}

HRESULT ZemOrvRoutingToolbox::RetrieveRouteEndOrientation(const ZemIOrvRouteAccess_var& route,
                                                          ZemMathVector2D& direction)
{
    return ReadDirectionInView(RouteEnd::B(route), direction);
}

bool ZemOrvRoutingToolbox::IsExtremityA(const ZemBaseUnknown_var& extremity, const ZemBaseUnknown_var& route)
{
    ZemIOrvExtremity_var end = extremity;
    if (!end) end = FindEndOn(extremity, route);
    return end && RouteEnd::A(route).GetFeature() == end;
}

HRESULT ZemOrvRoutingToolbox::ComputeControlPoints(const ZemIOrvRoute_var& route, ZemOrvWayPointLinkRep* link,
                                                   float*& coordinates, int& count, const ZemMathTransformation2D&)
{
    const ZemIOrvRouteAccess_var access = route;
    ORV_CHECK_HANDLE(access, E_UNEXPECTED);
    ORV_CHECK_POINTER(link, E_UNEXPECTED);

    ZemMathPoint2D start;
    ZemMathPoint2D end;
    ORV_CHECK_CALL(RetrieveRouteStartPosition(access, start), E_UNEXPECTED);
    ORV_CHECK_CALL(RetrieveRouteEndPosition(access, end), E_UNEXPECTED);
    ZemMathVector2D startDirection;
    RetrieveRouteStartOrientation(access, startDirection);
    PickRightOrientation(startDirection);

    ZemListValZemMathPoint2D targets = SegmentHandlesOf(*link);
    targets.Append(end);
    ZemListValZemMathPoint2D points = StairsThrough(start, startDirection.IsParallel({1, 0}), targets);
    points.Append(end);

    count = points.Size();
    float* next = coordinates = new float[2 * count];
    for (const ZemMathPoint2D& point : points) {
        *next++ = static_cast<float>(point.x);
        *next++ = static_cast<float>(point.y);
    }
    return S_OK;
}
