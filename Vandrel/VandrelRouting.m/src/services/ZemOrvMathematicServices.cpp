#include "ZemOrvMathematicServices.h"

#include "ZemMathLine2D.h"
#include "ZemOrvChecks.h"
#include "ZemTolerance.h"

#include <optional>

namespace {

/// A segment as the parameters from 0 to `length` of its line.
struct Segment {
    ZemMathLine2D line;
    double length = 0;

    /// Nothing for equal ends.
    static std::optional<Segment> Between(const ZemMathPoint2D& start, const ZemMathPoint2D& end)
    {
        ZemMathLine2D line;
        if (FAILED(line.Set(start, end))) return std::nullopt;
        return Segment{line, line.Project(end)};
    }

    /// Where the line of `other` is met. It is not taken from the crossing point, whose rounding could push a
    /// T-junction off the end of the segment.
    double ParameterAt(const Segment& other) const
    {
        const ZemMathVector2D& across = other.line.GetDirection();
        return Cross(other.line.GetOrigin() - line.GetOrigin(), across) / Cross(line.GetDirection(), across);
    }

    bool Holds(double parameter) const { return 0 <= parameter && parameter <= length; }
};

std::optional<ZemMathPoint2D> FindCrossing(const std::optional<Segment>& a, const std::optional<Segment>& b)
{
    ZemMathPoint2D crossing;
    if (!a || !b || a->line.Intersect(b->line, crossing) != ZemMathLine2D::Intersection::OnePoint) return std::nullopt;
    if (!a->Holds(a->ParameterAt(*b)) || !b->Holds(b->ParameterAt(*a))) return std::nullopt;
    return crossing;
}

} // namespace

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
    return 0 < parameter && parameter < segment->length;
}

HRESULT ZemOrvMathematicServices::PolylineIntersections(const ZemListValZemMathPoint2D& a,
                                                        const ZemListValZemMathPoint2D& b, bool& found,
                                                        ZemListValZemMathPoint2D& crossings, ZemRawCollint& segmentsOfA,
                                                        ZemRawCollint& segmentsOfB)
{
    found = false;
    for (int inA = 1; inA < a.Size(); ++inA) {
        const std::optional<Segment> segment = Segment::Between(a[inA], a[inA + 1]);
        for (int inB = 1; inB < b.Size(); ++inB) {
            const std::optional<ZemMathPoint2D> crossing = FindCrossing(segment, Segment::Between(b[inB], b[inB + 1]));
            if (!crossing) continue;
            found = true;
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
    ORV_CHECK(startA != endA && startB != endB, E_UNEXPECTED);
    const std::optional<ZemMathPoint2D> point =
        FindCrossing(Segment::Between(startA, endA), Segment::Between(startB, endB));
    found = point.has_value();
    if (found) crossing = *point;
    return S_OK;
}
