#pragma once

#include "ZemMathPoint2D.h"
#include "ZemResult.h"

/// An infinite line with a unit direction. A new one is the X axis.
class ZEM_EXPORT ZemMathLine2D {
public:
    enum class Intersection { None, OnePoint, Coincident };

    ZemMathLine2D() = default;

    /// A direction that `Set` refuses leaves the line horizontal.
    ZemMathLine2D(const ZemMathPoint2D& origin, const ZemMathVector2D& direction);

    /// E_FAIL, with the line unchanged, for a direction that is (0, 0) or not finite.
    HRESULT Set(const ZemMathPoint2D& origin, const ZemMathVector2D& direction);

    /// The line from `origin` through `other`; E_FAIL, with the line unchanged, for equal points.
    HRESULT Set(const ZemMathPoint2D& origin, const ZemMathPoint2D& other) { return Set(origin, other - origin); }

    const ZemMathPoint2D& GetOrigin() const { return _origin; }
    const ZemMathVector2D& GetDirection() const { return _direction; }

    /// The parameter of the foot of `point`: its signed distance from the origin along the line.
    double Project(const ZemMathPoint2D& point) const { return Dot(point - _origin, _direction); }
    ZemMathPoint2D PointAt(double parameter) const { return _origin + _direction * parameter; }
    double DistanceTo(const ZemMathPoint2D& point) const { return std::abs(Cross(_direction, point - _origin)); }

    /// Writes `point` only when the lines meet in one point.
    Intersection Intersect(const ZemMathLine2D& other, ZemMathPoint2D& point) const;

private:
    ZemMathPoint2D _origin;
    ZemMathVector2D _direction{1, 0};
};
