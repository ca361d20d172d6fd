#pragma once

#include "ZemMathBox2D.h"
#include "ZemMathLists.h"
#include "geometry/Polygons.h"

#include <optional>
#include <span>

namespace routing {

using namespace geometry;

using Point = ZemMathPoint2D;
using Vector = ZemMathVector2D;
using Rectangle = ZemMathBox2D;
using Points = ZemListValZemMathPoint2D;
using Vectors = ZemListValZemMathVector2D;
using PointSpan = std::span<const Point>;

/// Decides what is parallel, what lies on a line, where a contact is and whether a distance was given at all.
inline constexpr double kFine = 0.001;
/// Decides what is aligned, which lengths are degenerate and which costs tie.
inline constexpr double kCoarse = 0.01;
/// The squared distance within which two points are one.
inline constexpr double kCoincident = 0.0001;

/// The unit vector from one point to another. Most run along an axis and need no square root.
inline Vector Direction(const Point& from, const Point& to)
{
    const Vector span = to - from;
    if (span.y == 0 && span.x != 0) return {std::copysign(1.0, span.x), span.y};
    if (span.x == 0 && span.y != 0) return {span.x, std::copysign(1.0, span.y)};
    return span.Normalized();
}

inline bool Coincide(const Point& a, const Point& b)
{
    return a.SquareDistanceTo(b) <= kCoincident;
}

/// Opposite vectors are parallel too.
inline bool AreParallel(const Vector& a, const Vector& b)
{
    return std::abs(Cross(a, b)) < kFine;
}

inline bool IsAxisParallel(const Vector& vector)
{
    return std::abs(vector.x) < kFine || std::abs(vector.y) < kFine;
}

inline Vector NegatedIf(bool condition, const Vector& vector)
{
    return condition ? -vector : vector;
}

/// The length of an open polyline.
inline double Length(PointSpan points)
{
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += points[i - 1].DistanceTo(points[i]);
    return length;
}

/// A line whose direction need not have unit length.
struct Line {
    Point origin;
    Vector direction;

    Point At(double parameter) const { return origin + parameter * direction; }
    bool Holds(const Point& point) const { return std::abs(Cross(point - origin, direction)) < kFine; }
    bool Holds(const Point& from, const Point& to) const { return Holds(from) && Holds(to); }
};

/// The parameters on two lines of the point where they meet.
struct Meeting {
    double onFirst;
    double onSecond;
};

/// Nothing for parallel lines.
inline std::optional<Meeting> Meet(const Line& first, const Line& second)
{
    constexpr double kRoundingNoise = 1e-12;
    const double determinant = Cross(second.direction, first.direction);
    if (!(std::abs(determinant) > kRoundingNoise)) return std::nullopt;
    const Vector gap = second.origin - first.origin;
    return Meeting{Cross(second.direction, gap) / determinant, Cross(first.direction, gap) / determinant};
}

struct Segment {
    Point from;
    Point to;

    Vector Span() const { return to - from; }
    Point At(double parameter) const { return from + parameter * Span(); }
};

/// A closed polygon. Its points and sides count from 1; side k runs from point k to the next one.
class Contour {
public:
    explicit Contour(PointSpan points) : _points{points} {}

    int Size() const { return static_cast<int>(_points.size()); }
    PointSpan Corners() const { return _points; }

    /// Any position from 0 on, taken cyclically.
    const Point& operator[](int position) const { return _points[(position + Size() - 1) % Size()]; }
    Segment Side(int side) const { return {_points[side - 1], _points[side < Size() ? side : 0]}; }
    double Perimeter() const { return Length(_points) + Side(Size()).Span().Norm(); }

private:
    PointSpan _points;
};

} // namespace routing
