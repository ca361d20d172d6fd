#pragma once

#include "ZemMathBox2D.h"
#include "ZemMathLists.h"
#include "geometry/Polygons.h"

#include <bit>
#include <cstdint>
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

inline bool Coincide(const Point& a, const Point& b)
{
    return a.SquareDistanceTo(b) <= kCoincident;
}

/// Whether two points are the same bit for bit, which tells -0 from 0 and a NaN from another.
inline bool HaveSameBits(const Point& a, const Point& b)
{
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
}

inline Vector NegatedIf(bool condition, const Vector& vector)
{
    return condition ? -vector : vector;
}

/// A line whose direction need not have unit length.
struct Line {
    Point origin;
    Vector direction;

    Point At(double parameter) const { return origin + parameter * direction; }
    bool Holds(const Point& point) const { return std::abs(Cross(point - origin, direction)) < kFine; }
    bool Holds(const Point& from, const Point& to) const { return Holds(from) && Holds(to); }
};

/// The parameters of the point where two lines meet; nothing for parallel ones.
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

/// A segment with its length and unit direction, so that one tested against many is measured once.
struct Measured {
    explicit Measured(const Segment& segment)
        : from{segment.from}, to{segment.to}, length{segment.Span().Norm()}, direction{DirectionBetween(from, to)}
    {
    }

    Segment Ends() const { return {from, to}; }
    double Along(const Point& point) const { return Dot(point - from, direction); }
    double Across(const Point& point) const { return std::abs(Cross(direction, point - from)); }

    bool Reaches(double distance) const { return distance > -kFine && distance < length + kFine; }

    Point from;
    Point to;
    double length;
    Vector direction;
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
    double Perimeter() const { return LengthOf(_points) + Side(Size()).Span().Norm(); }

private:
    PointSpan _points;
};

} // namespace routing
