// Which stretch of a route a point lies on. Segment k joins the points k and k + 1.

#include "ZemEOrvRouteDescriptionAccess.h"

#include "ZemMathLine2D.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemTamTolerances.h"
#include "services/Polylines.h"

namespace {

using Points = ZemListValZemMathPoint2D;

/// Gives a straight route a start, a middle and an end.
void SplitInThirds(Points& points)
{
    // Points count from 1, and the step is taken before the list is replaced. A route from (0, 0)
    // to (9, 0) becomes (0, 0), (3, 0), (6, 0), (9, 0), which gives three segments.
    const ZemMathVector2D third = (points[2] - points[1]) / 3;
    points = {points[1], points[1] + third, points[1] + third * 2, points[2]};
}

/// The first segment when none is within picking distance.
int FindNearestSegment(const Points& points, const ZemMathPoint2D& point)
{
    int nearest = 1;
    // Starting at the pick tolerance makes it the limit: a segment has to be strictly nearer than
    // this to replace the default.
    double leastDistance = ZemTamTolerances{}.GetTolerance(TamToleranceType::Pick);
    for (int segment = 1; segment < points.Size(); ++segment) {
        const ZemMathPoint2D& start = points[segment];
        const ZemMathPoint2D& end = points[segment + 1];
        ZemMathPoint2D passedEnd;
        int side = 0;
        ZemMathLine2D line;
        // Only success or failure counts here; `passedEnd` and `side` are filled because the call
        // needs them, and are not read.
        if (FAILED(ZemOrvRoutingToolbox::BelongsToSegment(start, end, point, passedEnd, side))) continue;
        // The strict comparison leaves the earlier segment in place when two are equally near, as
        // at a shared corner.
        if (FAILED(line.Set(start, end)) || !(line.DistanceTo(point) < leastDistance)) continue;
        leastDistance = line.DistanceTo(point);
        nearest = segment;
    }
    return nearest;
}

/// The length of two segments with all between them; 0 from a segment to itself.
double LengthBetween(const Points& points, int one, int other)
{
    if (one == other) return 0;
    double length = 0;
    // Both outer segments count in full. With lengths 2, 5 and 3, segments 1 and 3 are 10 apart
    // and segments 1 and 2 are 7 apart.
    for (int segment = std::min(one, other); segment <= std::max(one, other); ++segment)
        length += points[segment].DistanceTo(points[segment + 1]);
    return length;
}

OrvDirectionCode HorizontalSenseOf(const ZemMathVector2D& direction)
{
    const double angle = ZemMathVector2D{1, 0}.GetAngleTo(direction);
    // The range is open below and closed above, so a direction at exactly +90 degrees is Right and
    // one at -90 degrees is Left.
    return angle > -ZemPIBY2 && angle <= ZemPIBY2 ? OrvDirectionCode::Right : OrvDirectionCode::Left;
}

} // namespace

HRESULT ZemEOrvRouteDescriptionAccess::ComputePositionOnRoute(const ZemMathPoint2D& point, OrvRoutePart& part,
                                                              OrvDirectionCode& direction)
{
    Points points;
    ORV_PASS_FAILURE(ReadPolyline(this, points));
    ZemOrvRoutingToolbox::RemoveConfusionPoint(points);
    ZemOrvRoutingToolbox::RemoveCollinearSegments(points);
    ORV_CHECK(points.Size() >= 2, E_UNEXPECTED);
    if (points.Size() == 2) SplitInThirds(points);

    // The number of the last segment, one less than the number of points. It and the numbers below
    // refer to this local list, after the removals and the split, and not to the segments of the
    // route itself.
    const int last = points.Size() - 1;
    const int middle = ZemOrvRoutingToolbox::RetrieveMiddleSegmentID(last);
    const int nearest = FindNearestSegment(points, point);
    const double toStart = LengthBetween(points, nearest, 1);
    const double toEnd = LengthBetween(points, nearest, last);
    const double toMiddle = LengthBetween(points, nearest, middle);

    // Ties go to the start, then to the end, then to the middle. A point out of picking distance
    // falls back to segment 1, whose distance to the start is 0, and so is answered as Start.
    if (toStart <= toEnd && toStart <= toMiddle) {
        part = OrvRoutePart::Start;
        direction = HorizontalSenseOf(points[2] - points[1]);
    } else if (toEnd <= toStart && toEnd <= toMiddle) {
        part = OrvRoutePart::End;
        // Taken backwards, from the last point into the route, as the start is taken from the
        // first point inwards. A route running from (0, 0) to (9, 0) answers Right at its start
        // and Left at its end.
        direction = HorizontalSenseOf(points[last] - points[last + 1]);
    } else if (toMiddle <= toStart && toMiddle <= toEnd) {
        part = OrvRoutePart::Middle;
        direction = HorizontalSenseOf(points[middle + 1] - points[middle]);
    }
    return S_OK;
}
