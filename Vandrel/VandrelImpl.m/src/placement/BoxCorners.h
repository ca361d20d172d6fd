#pragma once

#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemMathBox2D.h"
#include "ZemMathLists.h"

#include <array>

/// Lower left, lower right, upper left and upper right, as they lie before any transformation.
using BoxCorners = std::array<ZemMathPoint2D, 4>;

/// The corners of an object's box under a transformation; four times (0, 0) when it gives none.
inline BoxCorners CornersOf(ZemIOrvBoundingBoxAccess& object, const ZemMathTransformation2D& transformation = {})
{
    BoxCorners corners;
    object.GetBoundingBox(transformation, corners[0], corners[1], corners[2], corners[3]);
    return corners;
}

/// The corners of a box, each moved out by `margin` on both axes.
BoxCorners Grown(const BoxCorners& box, double margin);

/// The corners of a box counter-clockwise from the lower left, each mapped by `map`.
ZemListValZemMathPoint2D OutlineOf(const BoxCorners& box, const ZemMathTransformation2D& map = {});

/// The box of an object in its own frame; one without area is widened, so that it can be an obstacle.
BoxCorners SolidBoxOf(ZemIOrvBoundingBoxAccess& object);

/// Hands a box over as its four corners, each mapped by `transformation`.
inline void WriteCorners(const ZemMathBox2D& box, const ZemMathTransformation2D& transformation,
                         ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                         ZemMathPoint2D& upperRight)
{
    lowerLeft = transformation * box.low;
    lowerRight = transformation * ZemMathPoint2D{box.high.x, box.low.y};
    upperLeft = transformation * ZemMathPoint2D{box.low.x, box.high.y};
    upperRight = transformation * box.high;
}

/// The corners of a box under a transformation, as `WriteCorners` hands them over.
inline BoxCorners CornersOf(const ZemMathBox2D& box, const ZemMathTransformation2D& transformation)
{
    BoxCorners corners;
    WriteCorners(box, transformation, corners[0], corners[1], corners[2], corners[3]);
    return corners;
}

/// Hands a box over as its limits.
inline void WriteLimits(const ZemMathBox2D& box, double& xMin, double& xMax, double& yMin, double& yMax)
{
    xMin = box.low.x;
    xMax = box.high.x;
    yMin = box.low.y;
    yMax = box.high.y;
}
