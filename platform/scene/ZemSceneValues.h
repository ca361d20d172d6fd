/*
 * Holds points, affine maps and boxes in single precision and converts them from and to the wider
 * math types. The constructors narrow implicitly, so a math value can be passed where one of these
 * is expected. Going back takes a call to `Widened`, which does not restore lost digits: 16777217
 * comes back as 16777216.
 */
#pragma once

// The scene graph keeps its geometry in single precision.

#include "ZemMathBox2D.h"
#include "ZemMathTransformation2D.h"

struct ZemMathPoint2Df {
    float x = 0;
    float y = 0;

    constexpr ZemMathPoint2Df() = default;
    constexpr ZemMathPoint2Df(const ZemMathPoint2D& point)
        : x{static_cast<float>(point.x)}, y{static_cast<float>(point.y)}
    {
    }
    constexpr ZemMathPoint2D Widened() const { return {x, y}; }
};

/// An affine map; a new one is the identity.
class Zem3x3Matrix {
public:
    // The columns are directions, added to a default point only because points are what is stored;
    // `Widened` turns them back into vectors.
    constexpr Zem3x3Matrix(const ZemMathTransformation2D& map = {})
        : _first{ZemMathPoint2D{} + map.GetMatrix().GetFirstColumn()},
          _second{ZemMathPoint2D{} + map.GetMatrix().GetSecondColumn()}, _origin{map.GetOrigin()}
    {
    }

    constexpr ZemMathTransformation2D Widened() const
    {
        return {{_first.Widened().AsVector(), _second.Widened().AsVector()}, _origin.Widened().AsVector()};
    }

private:
    ZemMathPoint2Df _first;
    ZemMathPoint2Df _second;
    ZemMathPoint2Df _origin;
};

/// A new one is empty.
class Zem2DBoundingBox {
public:
    constexpr Zem2DBoundingBox(const ZemMathBox2D& box = {}) : _low{box.low}, _high{box.high} {}
    constexpr Zem2DBoundingBox(const ZemMathPoint2D& center, double halfSize)
        : Zem2DBoundingBox{ZemMathBox2D{center, center}.Grown(halfSize)}
    {
    }

    constexpr ZemMathBox2D Widened() const { return {_low.Widened(), _high.Widened()}; }

private:
    ZemMathPoint2Df _low;
    ZemMathPoint2Df _high;
};
