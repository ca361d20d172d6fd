#pragma once

// Directions and lines, as both the router and the edition manager judge them.

#include "ZemMathPoint2D.h"

namespace geometry {

/// Below this, a component of a unit vector or the cross product of two counts as zero.
inline constexpr double kLeastSine = 0.001;

/// The unit vector from one point to another; (0, 0) when they coincide.
inline ZemMathVector2D DirectionBetween(const ZemMathPoint2D& from, const ZemMathPoint2D& to)
{
    // Most run along an axis and need no square root.
    const ZemMathVector2D span = to - from;
    if (span.y == 0 && span.x != 0) return {std::copysign(1.0, span.x), span.y};
    if (span.x == 0 && span.y != 0) return {span.x, std::copysign(1.0, span.y)};
    return span.Normalized();
}

/// Opposite vectors are parallel too.
inline bool AreParallel(const ZemMathVector2D& a, const ZemMathVector2D& b)
{
    return std::abs(Cross(a, b)) < kLeastSine;
}

inline bool AreOpposite(const ZemMathVector2D& a, const ZemMathVector2D& b)
{
    return AreParallel(a, b) && Dot(a, b) < 0;
}

inline bool IsAlongAxis(const ZemMathVector2D& direction)
{
    return std::abs(direction.x) < kLeastSine || std::abs(direction.y) < kLeastSine;
}

/// Where two lines meet, as a position along each.
struct Meeting {
    double onFirst;
    double onSecond;
};

} // namespace geometry
