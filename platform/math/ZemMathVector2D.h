#pragma once

// Conventions of all 2D values: x runs to the right and y up, so positive angles turn counter-clockwise.

#include "ZemExport.h"

#include <cmath>
#include <limits>
#include <numbers>

inline constexpr double ZemPI = std::numbers::pi;
inline constexpr double ZemPIBY2 = ZemPI / 2;
inline constexpr double ZemPIBY4 = ZemPI / 4;
inline constexpr double Zem3PIBY4 = 3 * ZemPI / 4;

constexpr double ToRadians(double degrees)
{
    return degrees * ZemPI / 180;
}

constexpr double ToDegrees(double radians)
{
    return radians * 180 / ZemPI;
}

struct ZEM_EXPORT ZemMathVector2D {
    double x = 0;
    double y = 0;

    constexpr ZemMathVector2D() = default;
    constexpr ZemMathVector2D(double first, double second) : x{first}, y{second} {}

    constexpr double GetX() const { return x; }
    constexpr double GetY() const { return y; }
    constexpr void SetCoord(double first, double second) { *this = {first, second}; }

    constexpr double SquareNorm() const { return x * x + y * y; }
    double Norm() const { return std::sqrt(SquareNorm()); }

    /// The same direction with unit length; (0, 0) stays (0, 0). Any finite non-zero vector keeps its direction, also
    /// one whose squared length overflows or underflows.
    ZemMathVector2D Normalized() const
    {
        const ZemMathVector2D measurable = Measurable();
        const double norm = std::sqrt(measurable.SquareNorm());
        return norm > 0 ? ZemMathVector2D{measurable.x / norm, measurable.y / norm} : *this;
    }
    void Normalize() { *this = Normalized(); }

    /// The signed turn from this vector to `other`, in radians within (-pi, pi]; 0 when either is (0, 0).
    double GetAngleTo(const ZemMathVector2D& other) const;

    /// The same turn in degrees; an exact multiple of 90 between axis vectors.
    double AngleTo(const ZemMathVector2D& other) const;

    /// Holds also for opposite vectors, and when either is (0, 0).
    bool IsParallel(const ZemMathVector2D& other) const;

    constexpr ZemMathVector2D operator-() const { return {-x, -y}; }
    constexpr ZemMathVector2D operator+(const ZemMathVector2D& other) const { return {x + other.x, y + other.y}; }
    constexpr ZemMathVector2D operator-(const ZemMathVector2D& other) const { return {x - other.x, y - other.y}; }
    constexpr ZemMathVector2D operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr ZemMathVector2D operator/(double divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr ZemMathVector2D operator*(double factor, const ZemMathVector2D& vector) { return vector * factor; }
    constexpr bool operator==(const ZemMathVector2D&) const = default;

private:
    /// The same direction with a squared length that neither overflows nor underflows, which components beyond about
    /// 1e154 or below about 1e-154 would give; any other vector, (0, 0) and what is not finite included, as it is.
    ZemMathVector2D Measurable() const
    {
        const double squareNorm = SquareNorm();
        const bool isMeasurable =
            squareNorm >= std::numeric_limits<double>::min() && squareNorm <= std::numeric_limits<double>::max();
        if (isMeasurable || !std::isfinite(x) || !std::isfinite(y) || (x == 0 && y == 0)) return *this;
        // Dividing by the larger component brings the squared length within [1, 2], exactly at 1 on an axis.
        const double larger = std::fmax(std::abs(x), std::abs(y));
        return {x / larger, y / larger};
    }
};

constexpr double Dot(const ZemMathVector2D& a, const ZemMathVector2D& b)
{
    return a.x * b.x + a.y * b.y;
}

/// Positive when `b` points to the left of `a`.
constexpr double Cross(const ZemMathVector2D& a, const ZemMathVector2D& b)
{
    return a.x * b.y - a.y * b.x;
}

/// The vector turned a quarter turn counter-clockwise.
constexpr ZemMathVector2D LeftNormal(const ZemMathVector2D& vector)
{
    return {-vector.y, vector.x};
}

/// The vector turned a quarter turn clockwise.
constexpr ZemMathVector2D RightNormal(const ZemMathVector2D& vector)
{
    return {vector.y, -vector.x};
}

inline bool IsFinite(const ZemMathVector2D& vector)
{
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}
