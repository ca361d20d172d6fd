#pragma once

// The geometry that the router and the edition manager must agree on, since one hands its contours to the other.

#include "ZemMathBox2D.h"
#include "geometry/Directions.h"

#include <algorithm>
#include <span>

namespace geometry {

/// The length of an open polyline.
inline double LengthOf(std::span<const ZemMathPoint2D> polyline)
{
    double length = 0;
    for (std::size_t i = 1; i < polyline.size(); ++i) length += polyline[i - 1].DistanceTo(polyline[i]);
    return length;
}

/// Twice the area of a polygon, positive when it runs counter-clockwise.
inline double DoubledArea(std::span<const ZemMathPoint2D> polygon)
{
    double area = 0;
    for (std::size_t i = 2; i < polygon.size(); ++i)
        area += Cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
    return area;
}

/// Where the offsets of two consecutive segments meet, however sharp the corner. The directions have unit length, and a
/// positive offset lies to their right.
inline ZemMathPoint2D OffsetCorner(const ZemMathPoint2D& point, const ZemMathVector2D& arriving,
                                   const ZemMathVector2D& leaving, double offset)
{
    const double sine = Cross(arriving, leaving);
    if (std::abs(sine) > kLeastSine) return point - offset / sine * (leaving - arriving);
    return point - offset * LeftNormal(arriving);
}

/// Whether two boxes overlap or are less than the given margins apart.
inline bool AreWithin(const ZemMathBox2D& a, const ZemMathBox2D& b, double xMargin, double yMargin)
{
    return std::max(a.low.x, b.low.x) < std::min(a.high.x, b.high.x) + xMargin &&
           std::max(a.low.y, b.low.y) < std::min(a.high.y, b.high.y) + yMargin;
}

inline bool AreWithin(const ZemMathBox2D& a, const ZemMathBox2D& b, double margin)
{
    return AreWithin(a, b, margin, margin);
}

} // namespace geometry
