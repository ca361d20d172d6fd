/*
 * Turns stored route coordinates into point lists and finds where two polylines cross.
 * ZemOrvMathematicServices unpacks the flat x, y lists and appends to the list it is given.
 * Crossings come from whole point lists or from segments made beforehand, and both ways fill
 * `points` and `segments` in step.
 */
#include "services/Polylines.h"

#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvMathematicServices.h"
#include "services/Segments.h"

HRESULT ReadPolyline(const ZemBaseUnknown_var& route, ZemListValZemMathPoint2D& points)
{
    // Emptied first because the unpacking below only appends; when the coordinates cannot be read,
    // the list stays empty.
    points.RemoveAll();
    const ZemIOrvRouteDescriptionAccess_var description = route;
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    ZemRawColldouble coordinates;
    ORV_CHECK_CALL(description->GetPoints(coordinates), E_UNEXPECTED);
    points.Reserve(coordinates.Size() / 2);
    return ZemOrvMathematicServices::GetZemMathPoint2DList(coordinates, points);
}

ZemListValZemMathPoint2D PolylineBetween(const ZemMathPoint2D& start, const ZemRawColldouble& description,
                                         const ZemMathPoint2D& end)
{
    ZemListValZemMathPoint2D points{start};
    ZemOrvMathematicServices::GetZemMathPoint2DList(description, points);
    points.Append(end);
    return points;
}

ZemListValZemMathPoint2D Closed(ZemListValZemMathPoint2D outline)
{
    // Without the repeated point, the side from last to first would be no segment: a triangle goes
    // from 3 points to 4.
    if (!outline.IsEmpty()) outline.Append(outline.First());
    return outline;
}

Crossings::Crossings(const ZemListValZemMathPoint2D& polyline, const ZemListValZemMathPoint2D& other)
{
    bool found = false;
    ZemRawCollint segmentsOfOther;
    ZemOrvMathematicServices::PolylineIntersections(polyline, other, found, points, segments, segmentsOfOther);
}

Crossings::Crossings(std::span<const std::optional<geometry::Segment>> polyline, std::span<const int> segments,
                     std::span<const std::optional<geometry::Segment>> other)
{
    for (const int segment : segments) {
        // Segment numbers count from 1 and the span from 0, so segment 3 is read at index 2.
        const std::optional<geometry::Segment>& ofPolyline = polyline[segment - 1];
        for (const std::optional<geometry::Segment>& ofOther : other) {
            if (const std::optional<ZemMathPoint2D> crossing = geometry::FindCrossing(ofPolyline, ofOther)) {
                points.Append(*crossing);
                this->segments.Append(segment);
            }
        }
    }
}
