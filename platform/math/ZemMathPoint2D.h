#pragma once

#include "ZemMathVector2D.h"

struct ZEM_EXPORT ZemMathPoint2D {
    double x = 0;
    double y = 0;

    constexpr ZemMathPoint2D() = default;
    constexpr ZemMathPoint2D(double first, double second) : x{first}, y{second} {}

    constexpr double GetX() const { return x; }
    constexpr double GetY() const { return y; }
    constexpr void SetCoord(double first, double second) { *this = {first, second}; }

    constexpr double SquareDistanceTo(const ZemMathPoint2D& other) const { return (other - *this).SquareNorm(); }
    double DistanceTo(const ZemMathPoint2D& other) const { return (other - *this).Norm(); }

    /// The vector from the origin to this point.
    constexpr ZemMathVector2D AsVector() const { return {x, y}; }

    constexpr ZemMathVector2D operator-(const ZemMathPoint2D& other) const { return {x - other.x, y - other.y}; }
    constexpr ZemMathPoint2D operator+(const ZemMathVector2D& shift) const { return {x + shift.x, y + shift.y}; }
    constexpr ZemMathPoint2D operator-(const ZemMathVector2D& shift) const { return {x - shift.x, y - shift.y}; }
    constexpr ZemMathPoint2D operator+(const ZemMathPoint2D& other) const { return {x + other.x, y + other.y}; }
    constexpr ZemMathPoint2D operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr ZemMathPoint2D operator/(double divisor) const { return {x / divisor, y / divisor}; }
    constexpr ZemMathPoint2D& operator+=(const ZemMathVector2D& shift) { return *this = *this + shift; }
    constexpr bool operator==(const ZemMathPoint2D&) const = default;
};

/// Halves first, so that points beyond half the largest number do not overflow the sum. Halving is exact but for the
/// tiniest numbers, so everywhere else this is the half of the sum.
constexpr ZemMathPoint2D Midpoint(const ZemMathPoint2D& a, const ZemMathPoint2D& b)
{
    return a / 2 + b / 2;
}

inline bool IsFinite(const ZemMathPoint2D& point)
{
    return IsFinite(point.AsVector());
}
