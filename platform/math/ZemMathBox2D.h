#pragma once

#include "ZemMathPoint2D.h"

#include <limits>

/// An axis-parallel box that includes its border. A new one is empty: it contains nothing, and overlaps only a box
/// that reaches infinity on every side.
struct ZEM_EXPORT ZemMathBox2D {
    static constexpr double kFar = std::numeric_limits<double>::infinity();

    ZemMathPoint2D low{kFar, kFar};
    ZemMathPoint2D high{-kFar, -kFar};

    /// The smallest box around a range of points.
    template <class Points>
    static constexpr ZemMathBox2D Around(const Points& points)
    {
        ZemMathBox2D box;
        for (const ZemMathPoint2D& point : points) box.Include(point);
        return box;
    }

    static constexpr ZemMathBox2D Around(const ZemMathPoint2D& a, const ZemMathPoint2D& b)
    {
        ZemMathBox2D box{a, a};
        box.Include(b);
        return box;
    }

    constexpr void Include(const ZemMathPoint2D& point) { Include(ZemMathBox2D{point, point}); }

    constexpr void Include(const ZemMathBox2D& other)
    {
        low = {other.low.x < low.x ? other.low.x : low.x, other.low.y < low.y ? other.low.y : low.y};
        high = {other.high.x > high.x ? other.high.x : high.x, other.high.y > high.y ? other.high.y : high.y};
    }

    constexpr bool IsEmpty() const { return !(low.x <= high.x && low.y <= high.y); }
    constexpr double Width() const { return high.x - low.x; }
    constexpr double Height() const { return high.y - low.y; }
    constexpr ZemMathPoint2D Center() const { return Midpoint(low, high); }

    constexpr ZemMathBox2D Grown(double margin) const
    {
        return {{low.x - margin, low.y - margin}, {high.x + margin, high.y + margin}};
    }

    constexpr bool Overlaps(const ZemMathBox2D& other) const
    {
        return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y && other.low.y <= high.y;
    }

    constexpr bool Contains(const ZemMathPoint2D& point) const { return Overlaps({point, point}); }
    constexpr bool operator==(const ZemMathBox2D&) const = default;
};
