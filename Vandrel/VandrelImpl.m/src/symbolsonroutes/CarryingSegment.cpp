/*
 * Finds points on a single route segment and moves a symbol's matrix onto the smoothed route, with
 * no state of its own. LocateAlong tells whether a point is before, beside or beyond the segment,
 * and NearestPointOf uses that answer to choose between an end and a projection.
 */
#include "symbolsonroutes/CarryingSegment.h"

#include "ZemMathLine2D.h"
#include "ZemOrvBezierRoute.h"
#include "ZemOrvRoutingToolbox.h"

namespace {

ZemMathPoint2D AnchorPoint(const ZemOrvRouteSegment& segment, OrvSegmentAnchor anchor)
{
    switch (anchor) {
    case OrvSegmentAnchor::Start:
    case OrvSegmentAnchor::Free: return segment.GetStartPoint();
    case OrvSegmentAnchor::Middle: return segment.GetMiddlePoint();
    case OrvSegmentAnchor::End: return segment.GetEndPoint();
    }
    return {0, 0};
}

} // namespace

ZemMathPoint2D PointFromAnchor(const ZemOrvRouteSegment& segment, OrvSegmentAnchor anchor, double distance)
{
    // On a segment from (0, 0) to (10, 0), Middle with a distance of 2 gives (5, 0) + (1, 0) * 2 =
    // (7, 0). A negative distance goes towards the start.
    return AnchorPoint(segment, anchor) + VectorOf(segment).Normalized() * distance;
}

int LocateAlong(const ZemOrvRouteSegment& segment, const ZemMathPoint2D& point)
{
    ZemMathPoint2D passedEnd;
    int side = 0;
    const HRESULT belongs =
        ZemOrvRoutingToolbox::BelongsToSegment(segment.GetStartPoint(), segment.GetEndPoint(), point, passedEnd, side);
    if (SUCCEEDED(belongs)) return 0;
    // The side tells which end was passed: 0 stands for the start, any other value for the end.
    return side == 0 ? -1 : 1;
}

ZemMathPoint2D NearestPointOf(const ZemOrvRouteSegment& segment, const ZemMathPoint2D& point)
{
    const int place = LocateAlong(segment, point);
    if (place < 0) return segment.GetStartPoint();
    ZemMathLine2D line;
    if (place > 0 || FAILED(line.Set(segment.GetEndPoint(), segment.GetStartPoint()))) return segment.GetEndPoint();
    return line.PointAt(line.Project(point));
}

ZemMathTransformation2D CarryOntoCurve(const ZemMathTransformation2D& matrix, const ZemOrvRouteSegment& segment,
                                       const ZemListValZemMathPoint2D& polyline)
{
    // Both start with the values of the straight segment, so if the projection writes neither, the
    // turn is zero and the matrix stays as it was.
    ZemMathPoint2D onCurve = matrix.GetOrigin();
    ZemMathVector2D tangent = VectorOf(segment);
    ZemOrvBezierRoute{}.AutoProjectPointOnBezierRoute(matrix.GetOrigin(), polyline, segment.GetID(), onCurve, tangent);
    // Only the difference in direction is added: a segment at 30 degrees and a tangent at 45 turn
    // the symbol by 15 more.
    return {ZemMath2x2Matrix::Rotation(VectorOf(segment).GetAngleTo(tangent)) * matrix.GetMatrix(), onCurve.AsVector()};
}
