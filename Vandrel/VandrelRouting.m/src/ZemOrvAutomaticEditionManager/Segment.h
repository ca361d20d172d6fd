#pragma once

#include "Geometry.h"

#include <optional>

namespace edition {

/// A straight stretch, along which positions are distances from its start.
struct Segment {
    Point start;
    Vector direction; ///< Of unit length; (0, 0) for a segment that has no length.
    double length;

    Segment(const Point& from, const Point& to)
        : start{from}, direction{DirectionBetween(from, to)}, length{from.DistanceTo(to)}
    {
    }
    Segment(const PointRange& polyline, int segment) : Segment{polyline[segment], polyline[segment + 1]} {}

    Point At(double position) const { return start + position * direction; }
    double PositionOf(const Point& point) const { return Dot(direction, point - start); }

    /// Positive to the left of the segment's line.
    double OffsetOf(const Point& point) const { return Cross(direction, point - start); }

    /// Whether a position lies on the segment, give or take the length tolerance.
    bool Reaches(double position) const
    {
        return position > -_EditLengthTolerance && position < length + _EditLengthTolerance;
    }

    /// Whether a position lies on the segment, clear of both its ends.
    bool Surrounds(double position) const
    {
        return position > _EditLengthTolerance && position < length - _EditLengthTolerance;
    }

    /// The position at which this segment's line meets that of another; none when they are parallel.
    std::optional<double> PositionOfLine(const Segment& other) const
    {
        if (AreParallel(direction, other.direction)) return std::nullopt;
        return Cross(other.direction, other.start - start) / Cross(other.direction, direction);
    }
};

inline std::optional<Meeting> MeetLines(const Segment& first, const Segment& second)
{
    const auto onFirst = first.PositionOfLine(second);
    if (!onFirst) return std::nullopt;
    return Meeting{*onFirst, *second.PositionOfLine(first)};
}

/// Segments that only touch cross too.
inline std::optional<Meeting> CrossingOf(const Segment& first, const Segment& second)
{
    const auto meeting = MeetLines(first, second);
    return meeting && first.Reaches(meeting->onFirst) && second.Reaches(meeting->onSecond) ? meeting : std::nullopt;
}

} // namespace edition
