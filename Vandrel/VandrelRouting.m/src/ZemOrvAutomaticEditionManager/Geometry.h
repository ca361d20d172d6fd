#pragma once

#include "ZemMathBox2D.h"
#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"
#include "geometry/Polygons.h"

#include <algorithm>
#include <cmath>

namespace edition {

using namespace geometry;

using Point = ZemMathPoint2D;
using Vector = ZemMathVector2D;
using Box = ZemMathBox2D;
using Transformation = ZemMathTransformation2D;
using Points = ZemListValZemMathPoint2D;
using Vectors = ZemListValZemMathVector2D;

/// The shortest length that counts: of a segment, a distance from a line, a clearance or a stack distance.
inline constexpr double _EditLengthTolerance = 0.1;
/// Below this squared length two points coincide and a vector has no direction.
inline constexpr double _EditNumericTolerance = 1e-6;
/// On the components, dot products and cross products of unit vectors.
inline constexpr double _EditAngularTolerance = kLeastSine;
/// The shortest segment worth a constraint, and the clearance of a route on either side of a point constraint.
inline constexpr double _EditMinLength = 1.0;
/// A limit or a distance that nothing has set yet.
inline constexpr double kUnbounded = 1e20;

inline bool IsSameLength(double a, double b)
{
    return std::abs(a - b) < _EditLengthTolerance;
}

/// For a unit vector.
inline bool IsDiagonal(const Vector& direction)
{
    return std::abs(std::abs(direction.x) - std::abs(direction.y)) < _EditAngularTolerance;
}

inline bool IsNegligible(const Vector& vector)
{
    return std::abs(vector.x) < _EditAngularTolerance && std::abs(vector.y) < _EditAngularTolerance;
}

inline bool IsNearIdentity(const ZemMath2x2Matrix& matrix)
{
    return IsNegligible(matrix.GetFirstColumn() - Vector{1, 0}) &&
           IsNegligible(matrix.GetSecondColumn() - Vector{0, 1});
}

/// Whether `point` lies on the line through `origin` along a unit direction.
inline bool IsOnLine(const Point& point, const Point& origin, const Vector& direction)
{
    return std::abs(Cross(direction, point - origin)) < _EditLengthTolerance;
}

/// The foot of `point` on the line through `origin` along a unit direction.
inline Point FootOnLine(const Point& point, const Point& origin, const Vector& direction)
{
    return origin + Dot(point - origin, direction) * direction;
}

/// The map from a frame's own coordinates to those in which the frame is given.
inline Transformation FramePlacement(const Point& anchor, const Vector& xAxis, const Vector& yAxis)
{
    return {{xAxis, yAxis}, anchor.AsVector()};
}

/// Beyond this, a coordinate, a length or a clearance can no longer have its distances squared, and the geometry built
/// from it would go past the largest number. Every operation refuses inputs beyond it, as it refuses those that are not
/// finite.
inline constexpr double kLongestLength = 1e150;

/// False for a value that is not finite, too.
inline bool IsWithinReach(double value)
{
    return std::abs(value) <= kLongestLength;
}

inline bool IsWithinReach(const Vector& vector)
{
    return IsWithinReach(vector.x) && IsWithinReach(vector.y);
}

inline bool IsWithinReach(const Point& point)
{
    return IsWithinReach(point.AsVector());
}

inline bool IsWithinReach(const Transformation& map)
{
    const ZemMath2x2Matrix& matrix = map.GetMatrix();
    return IsWithinReach(matrix.GetFirstColumn()) && IsWithinReach(matrix.GetSecondColumn()) &&
           IsWithinReach(map.GetVector());
}

inline bool IsWithinReach(const Points& points)
{
    return std::ranges::all_of(points, [](const Point& point) { return IsWithinReach(point); });
}

template <class... Values>
bool AreWithinReach(const Values&... values)
{
    return (IsWithinReach(values) && ...);
}

/// A view of consecutive points of a list, numbered from 1. It stays valid while the list grows.
class PointRange {
public:
    PointRange(const Points& list, int first, int count)
        : _list{&list}, _before{std::max(first - 1, 0)}, _count{std::max(count, 0)}
    {
    }
    PointRange(const Points& list) : PointRange{list, 1, list.Size()} {}

    int Size() const { return _count; }
    int FirstPosition() const { return _before + 1; }
    int SegmentCount() const { return std::max(_count - 1, 0); }

    Point operator[](int index) const
    {
        if (index < 1 || index > _count) [[unlikely]]
            ZemError::IndexOutOfRange(index, _count);
        return (*_list)[_before + index];
    }
    Point First() const { return (*this)[1]; }
    Point Last() const { return (*this)[_count]; }

    /// The neighbours of a point on the closed contour.
    Point Before(int index) const { return (*this)[index > 1 ? index - 1 : _count]; }
    Point After(int index) const { return (*this)[index < _count ? index + 1 : 1]; }

    /// Segment k runs from point k to point k + 1.
    Vector Segment(int segment) const { return (*this)[segment + 1] - (*this)[segment]; }
    Vector Direction(int segment) const { return Segment(segment).Normalized(); }
    double Length(int segment) const { return Segment(segment).Norm(); }

    PointRange WithoutFirst() const { return {*_list, _before + 2, _count - 1}; }
    PointRange WithoutLast() const { return {*_list, _before + 1, _count - 1}; }

    /// Unlike the range itself, its iterators do not survive the growth of the list.
    auto begin() const { return _list->begin() + (_count > 0 ? _before : 0); }
    auto end() const { return begin() + _count; }
    Points Copy() const { return {begin(), end()}; }

private:
    const Points* _list;
    int _before;
    int _count;
};

/// Whether a polyline turns by more than a right angle at one of its inner points.
inline bool TurnsBackAt(const PointRange& points, int index)
{
    return Dot(points.Direction(index - 1), points.Direction(index)) < -_EditAngularTolerance;
}

inline Points Mapped(const PointRange& points, const Transformation& map)
{
    Points mapped = points.Copy();
    for (Point& point : mapped) point = map * point;
    return mapped;
}

} // namespace edition
