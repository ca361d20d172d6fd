/*
 * Turns the four corners of a box into a larger box, a closed outline or a box that has area.
 * SolidBoxOf reads the corners in the object's own frame and passes a flat box on to Grown.
 */
#include "placement/BoxCorners.h"

#include "ZemTolerance.h"

BoxCorners Grown(const BoxCorners& box, double margin)
{
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    const ZemMathVector2D rising{margin, margin};
    const ZemMathVector2D falling{margin, -margin};
    // With margin 1, the flat box from (0, 0) to (4, 0) becomes the box from (-1, -1) to (5, 1).
    return {lowerLeft - rising, lowerRight + falling, upperLeft - falling, upperRight + rising};
}

ZemListValZemMathPoint2D OutlineOf(const BoxCorners& box, const ZemMathTransformation2D& map)
{
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    // The upper corners swap places against the stored order, in which the outline would cross
    // itself.
    return {map * lowerLeft, map * lowerRight, map * upperRight, map * upperLeft};
}

BoxCorners SolidBoxOf(ZemIOrvBoundingBoxAccess& object)
{
    constexpr double kFlatBoxMargin = 1;
    constexpr ZemTolerance tolerance = ZemGetDefaultTolerance();
    const BoxCorners box = CornersOf(object);
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    const bool hasNoWidth = tolerance.AreEqual(lowerLeft, lowerRight) && tolerance.AreEqual(upperLeft, upperRight);
    const bool hasNoHeight = tolerance.AreEqual(lowerLeft, upperLeft) && tolerance.AreEqual(lowerRight, upperRight);
    return hasNoWidth || hasNoHeight ? Grown(box, kFlatBoxMargin) : box;
}
