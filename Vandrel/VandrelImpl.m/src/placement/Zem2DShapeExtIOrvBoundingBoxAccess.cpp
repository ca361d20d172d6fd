/*
 * Computes the corners of a shape's box from its width and height, half of each to either side of
 * the origin, and maps them by the caller's transformation.
 */
#include "ZemIOrv2DShapeAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "placement/BoxCorners.h"

/// The box of a shape is centred on its origin.
class Zem2DShapeExtIOrvBoundingBoxAccess final : public ZemIOrvBoundingBoxAccess {
public:
    void GetBoundingBox(const ZemMathTransformation2D& transformation, ZemMathPoint2D& lowerLeft,
                        ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight) override
    {
        const ZemIOrv2DShapeAccess_var shape = this;
        // Without a shape the corners stay as the caller passed them.
        ORV_CHECK_HANDLE(shape);
        double width = 0;
        double height = 0;
        shape->GetWidth(width);
        shape->GetHeight(height);
        // A width of 4 and a height of 2 give a box from (-2, -1) to (2, 1).
        const ZemMathBox2D box{{-width / 2, -height / 2}, {width / 2, height / 2}};
        WriteCorners(box, transformation, lowerLeft, lowerRight, upperLeft, upperRight);
    }
};

ZEM_REGISTER_BOA(Zem2DShapeExtIOrvBoundingBoxAccess, ZemIOrvBoundingBoxAccess, CodeExtension, "OrvRectangle",
                 "OrvPolyline", "OrvLine");
