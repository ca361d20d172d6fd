#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemITamPosition2D.h"
#include "ZemITamView.h"
#include "ZemMathLine2D.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRouteSegment.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemPathElement.h"
#include "ZemTamTolerances.h"
#include "services/Polylines.h"
#include "support/Views.h"

namespace {

constexpr double kBeyondReach = std::numeric_limits<double>::infinity();

/// Only a point that projects onto a segment with some length has a distance to it.
double DistanceAcross(const ZemMathPoint2D& start, const ZemMathPoint2D& end, const ZemMathPoint2D& point)
{
    ZemMathLine2D line;
    if (FAILED(line.Set(start, end))) return kBeyondReach;
    const double parameter = line.Project(point);
    return 0 <= parameter && parameter <= line.Project(end) ? line.DistanceTo(point) : kBeyondReach;
}

} // namespace

HRESULT ZemOrvRoutingServices::RetrieveRouteSegmentFromPoint(const ZemMathPoint2D& point,
                                                             const ZemIOrvRouteDescription_var& description,
                                                             ZemOrvRouteSegment* segment, double tolerance)
{
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    ORV_CHECK_POINTER(segment, E_UNEXPECTED);
    ZemListValZemMathPoint2D points;
    ReadPolyline(description, points);

    constexpr double kEquallyNear = ZemTamTolerances{}.GetTolerance(TamToleranceType::Distance);
    double nearest = kBeyondReach;
    for (int number = 1; number < points.Size(); ++number) {
        const double distance = DistanceAcross(points[number], points[number + 1], point);
        if (!(distance < tolerance && distance < nearest + kEquallyNear)) continue;
        nearest = std::min(nearest, distance);
        *segment = {points[number], points[number + 1], number};
    }
    return nearest < kBeyondReach ? S_OK : E_FAIL;
}

HRESULT ZemOrvRoutingServices::GetRouteDescription(const ZemIOrvRoute_var& route, const ZemPathElement& path,
                                                   ZemListValZemMathPoint2D& points)
{
    points.RemoveAll();
    const ZemITamPosition2D_var view = path.FindElement<ZemITamView>();
    ORV_CHECK_HANDLE(view, E_UNEXPECTED);
    ZemMathVector2D shift;
    ORV_CHECK_CALL(view->GetPosition(shift.x, shift.y), E_UNEXPECTED);
    ORV_PASS_FAILURE(ReadPolyline(route, points));
    for (ZemMathPoint2D& point : points) point += shift;
    return S_OK;
}

HRESULT ZemOrvRoutingServices::RemoveRouteCollinearSegments(const ZemIOrvRouteDescription_var& description)
{
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    const OrvVisuMode mode = description->GetVisuMode();
    if (mode != OrvVisuMode::Automatic && mode != OrvVisuMode::Free) return S_FALSE;

    ZemListValZemMathPoint2D points;
    ORV_PASS_FAILURE(ReadPolyline(description, points));
    const double viewScale = ViewScaleOf(description);
    for (ZemMathPoint2D& point : points) point = point / viewScale;
    ZemOrvRoutingToolbox::RemoveCollinearSegments(points);

    ORV_CHECK_CALL(description->RemoveAllFreePoints(), E_UNEXPECTED);
    if (points.Size() > 2)
        ORV_CHECK_CALL(description->UpdateFreePoints({points.begin() + 1, points.end() - 1}), E_UNEXPECTED);
    return S_OK;
}
