/*
 * Small geometric helpers for routes: they snap directions to the axes, outline boxes, test points
 * against segments and thin out polylines. Positions in the point lists count from 1. Both
 * clean-up methods walk from the back, so a removal does not shift the positions still to be
 * visited.
 */
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemMathLine2D.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemTamTolerances.h"
#include "building/Obstacles.h"

// Each axis takes a quarter turn that includes its lower bound: (2, 1) becomes (1, 0), while (1,
// 1), at exactly 45 degrees, becomes (0, 1). An angle that is not a number leaves the direction as
// it was.
void ZemOrvRoutingToolbox::PickRightOrientation(ZemMathVector2D& direction)
{
    const double angle = ZemMathVector2D{1, 0}.GetAngleTo(direction);
    if (angle >= Zem3PIBY4 || angle < -Zem3PIBY4)
        direction = {-1, 0};
    else if (angle >= ZemPIBY4)
        direction = {0, 1};
    else if (angle >= -ZemPIBY4)
        direction = {1, 0};
    else if (!std::isnan(angle))
        direction = {0, -1};
}

HRESULT ZemOrvRoutingToolbox::GetBoundingBox(const ZemIOrvBoundingBoxAccess_var& object,
                                             ZemListValZemMathPoint2D& corners, double margin)
{
    ORV_CHECK_HANDLE(object, E_UNEXPECTED);
    corners = OutlineOf(Grown(SolidBoxOf(*object), margin));
    return S_OK;
}

// Only the projection counts, not the distance from the line. From (0, 0) to (10, 0), the point
// (12, 3) projects past the end: nearestEnd is (10, 0), side is 1 and the result E_FAIL. With S_OK
// both outputs stay untouched.
HRESULT ZemOrvRoutingToolbox::BelongsToSegment(const ZemMathPoint2D& start, const ZemMathPoint2D& end,
                                               const ZemMathPoint2D& point, ZemMathPoint2D& nearestEnd, int& side)
{
    ZemMathLine2D line;
    if (FAILED(line.Set(start, end))) return S_OK;
    const double parameter = line.Project(point);
    const bool isBeyondEnd = parameter > line.Project(end);
    if (!(parameter < 0 || isBeyondEnd)) return S_OK;
    nearestEnd = isBeyondEnd ? end : start;
    side = isBeyondEnd ? 1 : 0;
    return E_FAIL;
}

void ZemOrvRoutingToolbox::RemoveConfusionPoint(ZemListValZemMathPoint2D& points)
{
    constexpr double tolerance = ZemTamTolerances{}.GetTolerance(TamToleranceType::Distance);
    // The later point of a close pair goes, so the first point of the list always stays.
    for (int position = points.Size(); position > 1; --position)
        if (points[position].DistanceTo(points[position - 1]) < tolerance) points.RemovePosition(position);
}

void ZemOrvRoutingToolbox::RemoveCollinearSegments(ZemListValZemMathPoint2D& points)
{
    // The end points are never candidates. In (0, 0), (5, 0), (9, 0), (9, 4) only (5, 0) goes.
    for (int position = points.Size() - 1; position > 1; --position) {
        const ZemMathVector2D before = points[position] - points[position - 1];
        const ZemMathVector2D after = points[position + 1] - points[position];
        if (before.IsParallel(after)) points.RemovePosition(position);
    }
}

// Rounds up: 4 segments give 2, and 5 give 3.
int ZemOrvRoutingToolbox::RetrieveMiddleSegmentID(int segmentCount)
{
    return segmentCount / 2 + (segmentCount % 2 != 0 ? 1 : 0);
}
