/*
 * Converts between point lists and flat x, y lists, and tests points and segments against each
 * other. The intersection methods leave the decision to FindCrossing, which counts both ends as
 * part of a segment and gives nothing for parallel lines. The methods that fill lists append
 * without emptying them first.
 */
#include "ZemOrvMathematicServices.h"

#include "ZemOrvChecks.h"
#include "ZemTolerance.h"
#include "services/Segments.h"

using geometry::FindCrossing;
using geometry::Segment;

HRESULT ZemOrvMathematicServices::GetZemListOfDouble(const ZemListValZemMathPoint2D& points, ZemRawColldouble& values)
{
    for (const ZemMathPoint2D& point : points) {
        values.Append(point.x);
        values.Append(point.y);
    }
    return S_OK;
}

HRESULT ZemOrvMathematicServices::GetZemMathPoint2DList(const ZemRawColldouble& values,
                                                        ZemListValZemMathPoint2D& points)
{
    // Positions count from 1, and the bound leaves out a last value without a partner: five values
    // give two points.
    for (int position = 1; position < values.Size(); position += 2)
        points.Append({values[position], values[position + 1]});
    return S_OK;
}

bool ZemOrvMathematicServices::IsPointOnSegment(const ZemMathPoint2D& point, const ZemMathPoint2D& start,
                                                const ZemMathPoint2D& end)
{
    if (ZemGetDefaultTolerance().AreEqual(start, end) || !(end - start).IsParallel(point - start)) return false;
    const std::optional<Segment> segment = Segment::Between(start, end);
    if (!segment) return false;
    const double parameter = segment->line.Project(point);
    // Both ends are excluded: from (0, 0) to (10, 0), the point (4, 0) has parameter 4 and passes,
    // while (10, 0) has 10 and fails.
    return 0 < parameter && parameter < segment->length;
}

HRESULT ZemOrvMathematicServices::PolylineIntersections(const ZemListValZemMathPoint2D& a,
                                                        const ZemListValZemMathPoint2D& b, bool& found,
                                                        ZemListValZemMathPoint2D& crossings, ZemRawCollint& segmentsOfA,
                                                        ZemRawCollint& segmentsOfB)
{
    found = false;
    // Made once, not again for each segment of `a`. Equal neighbours keep an empty entry, so index
    // inB - 1 still fits segment inB.
    const std::vector<std::optional<Segment>> segmentsInB = Segment::AllOf({b.begin(), b.end()});
    for (int inA = 1; inA < a.Size(); ++inA) {
        const std::optional<Segment> segment = Segment::Between(a[inA], a[inA + 1]);
        for (int inB = 1; inB < b.Size(); ++inB) {
            const std::optional<ZemMathPoint2D> crossing = FindCrossing(segment, segmentsInB[inB - 1]);
            if (!crossing) continue;
            found = true;
            // The three lists grow together, so equal positions describe one crossing. A crossing
            // at a vertex can be listed for both segments that meet there.
            crossings.Append(*crossing);
            segmentsOfA.Append(inA);
            segmentsOfB.Append(inB);
        }
    }
    return S_OK;
}

HRESULT ZemOrvMathematicServices::SegmentsIntersection(const ZemMathPoint2D& startA, const ZemMathPoint2D& endA,
                                                       const ZemMathPoint2D& startB, const ZemMathPoint2D& endB,
                                                       bool& found, ZemMathPoint2D& crossing)
{
    // A segment without length is an error, whereas two that do not cross give S_OK, with `found`
    // false and `crossing` untouched.
    ORV_CHECK(startA != endA && startB != endB, E_UNEXPECTED);
    const std::optional<ZemMathPoint2D> point =
        FindCrossing(Segment::Between(startA, endA), Segment::Between(startB, endB));
    found = point.has_value();
    if (found) crossing = *point;
    return S_OK;
}
