#pragma once

#include "ZemOrvBaseLinkRep.h"

#include <cmath>

namespace linkpaths {

using Axis = OrvLinkAxis;
using Direction = OrvDirectionCode;
using Point = OrvLinkPoint;
using Polyline = std::vector<Point>;

/// How far a path runs straight out of an end before it may turn back.
inline constexpr float kStubLength = 10;

constexpr bool IsHorizontal(Direction direction)
{
    return direction == Direction::Left || direction == Direction::Right;
}

constexpr bool IsVertical(Direction direction)
{
    return direction == Direction::Up || direction == Direction::Down;
}

/// What is no direction counts as horizontal.
constexpr Axis AxisOf(Direction direction)
{
    return IsVertical(direction) ? Axis::Y : Axis::X;
}

constexpr Axis Across(Axis axis)
{
    return axis == Axis::X ? Axis::Y : Axis::X;
}

constexpr Direction Opposite(Direction direction)
{
    switch (direction) {
    case Direction::Left: return Direction::Right;
    case Direction::Right: return Direction::Left;
    case Direction::Up: return Direction::Down;
    case Direction::Down: return Direction::Up;
    default: return direction;
    }
}

/// The direction along `axis` that leads from one point to the other; the positive one when they are level.
inline Direction Towards(Point from, Point to, Axis axis)
{
    const Direction positive = axis == Axis::X ? Direction::Right : Direction::Up;
    return from[axis] > to[axis] ? Opposite(positive) : positive;
}

inline float Span(Point a, Point b, Axis axis)
{
    return std::abs(a[axis] - b[axis]);
}

inline Point Advanced(Point point, Direction direction, float distance)
{
    const bool isNegative = direction == Direction::Left || direction == Direction::Down;
    point[AxisOf(direction)] += isNegative ? -distance : distance;
    return point;
}

inline Point Middle(Point a, Point b)
{
    const auto middle = [&](Axis axis) { return std::min(a[axis], b[axis]) + Span(a, b, axis) * 0.5f; };
    return {middle(Axis::X), middle(Axis::Y)};
}

} // namespace linkpaths
