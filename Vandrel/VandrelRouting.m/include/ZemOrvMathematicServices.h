#pragma once

#include "ZemMathLists.h"
#include "ZemResult.h"

/// Plane geometry on points and segments. Output lists are appended to, never emptied.
class VANDREL_EXPORT ZemOrvMathematicServices {
public:
    ZemOrvMathematicServices() = delete;

    /// Appends x1, y1, x2, y2 and so on.
    static HRESULT GetZemListOfDouble(const ZemListValZemMathPoint2D& points, ZemRawColldouble& values);

    /// Appends one point per pair of values; an odd last value is ignored.
    static HRESULT GetZemMathPoint2DList(const ZemRawColldouble& values, ZemListValZemMathPoint2D& points);

    /// Whether `point` lies on the segment, strictly between its ends.
    static bool IsPointOnSegment(const ZemMathPoint2D& point, const ZemMathPoint2D& start, const ZemMathPoint2D& end);

    /// Appends each crossing with the numbers (from 1) of its two segments, in the order of the segments of `a`, then
    /// of `b`. The ends of a segment count; parallel segments, and those without length, never cross.
    static HRESULT PolylineIntersections(const ZemListValZemMathPoint2D& a, const ZemListValZemMathPoint2D& b,
                                         bool& found, ZemListValZemMathPoint2D& crossings, ZemRawCollint& segmentsOfA,
                                         ZemRawCollint& segmentsOfB);

    /// The same for two segments; `crossing` is written only when there is one. E_UNEXPECTED for a segment whose ends
    /// are equal.
    static HRESULT SegmentsIntersection(const ZemMathPoint2D& startA, const ZemMathPoint2D& endA,
                                        const ZemMathPoint2D& startB, const ZemMathPoint2D& endB, bool& found,
                                        ZemMathPoint2D& crossing);
};
