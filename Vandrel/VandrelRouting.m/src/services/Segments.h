#pragma once

#include "ZemMathLine2D.h"

#include <optional>
#include <span>
#include <vector>

namespace geometry {

/// A segment as the parameters from 0 to `length` of its line.
struct Segment {
    ZemMathLine2D line;
    double length = 0;

    /// Nothing for equal ends.
    static std::optional<Segment> Between(const ZemMathPoint2D& start, const ZemMathPoint2D& end)
    {
        ZemMathLine2D line;
        if (FAILED(line.Set(start, end))) return std::nullopt;
        return Segment{line, line.Project(end)};
    }

    /// Those of a polyline, the first one first.
    static std::vector<std::optional<Segment>> AllOf(std::span<const ZemMathPoint2D> polyline)
    {
        std::vector<std::optional<Segment>> segments;
        AllOf(polyline, segments);
        return segments;
    }

    /// The same, in place of what `segments` held, so that a caller making many can keep one list.
    static void AllOf(std::span<const ZemMathPoint2D> polyline, std::vector<std::optional<Segment>>& segments)
    {
        segments.clear();
        segments.reserve(polyline.size());
        for (std::size_t end = 1; end < polyline.size(); ++end)
            segments.push_back(Between(polyline[end - 1], polyline[end]));
    }

    /// Where the line of `other` is met. It is not taken from the crossing point, whose rounding could push a
    /// T-junction off the end of the segment.
    double ParameterAt(const Segment& other) const
    {
        const ZemMathVector2D& across = other.line.GetDirection();
        return Cross(other.line.GetOrigin() - line.GetOrigin(), across) / Cross(line.GetDirection(), across);
    }

    bool Holds(double parameter) const { return 0 <= parameter && parameter <= length; }
};

/// Where two segments cross, if their lines meet at one point within both. Most segments tested do not meet, so the
/// parameters are tested before the lines are intersected; lines along each other, which have no parameter, never
/// meet at one point.
inline std::optional<ZemMathPoint2D> FindCrossing(const std::optional<Segment>& a, const std::optional<Segment>& b)
{
    if (!a || !b || Cross(a->line.GetDirection(), b->line.GetDirection()) == 0) return std::nullopt;
    if (!a->Holds(a->ParameterAt(*b)) || !b->Holds(b->ParameterAt(*a))) return std::nullopt;
    ZemMathPoint2D crossing;
    if (a->line.Intersect(b->line, crossing) != ZemMathLine2D::Intersection::OnePoint) return std::nullopt;
    return crossing;
}

} // namespace geometry
