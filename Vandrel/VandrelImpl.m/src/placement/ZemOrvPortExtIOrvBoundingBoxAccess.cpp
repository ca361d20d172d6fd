#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "placement/BoxCorners.h"
#include "representations/Representations.h"

/// The box of a port: that of its representations, or only its origin when it is drawn as a marker.
class ZemOrvPortExtIOrvBoundingBoxAccess final : public ZemIOrvBoundingBoxAccess {
public:
    void GetBoundingBox(const ZemMathTransformation2D& transformation, ZemMathPoint2D& lowerLeft,
                        ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight) override
    {
        const ZemIOrvPortAccess_var port = this;
        ORV_CHECK_HANDLE(port);
        const bool isMarker = port->GetVisuType() != OrvPortGeometries;
        const std::optional<ZemMathBox2D> box = isMarker ? ZemMathBox2D::Around({}, {}) : BoxOfRepresentations(this);
        if (box) WriteCorners(*box, transformation, lowerLeft, lowerRight, upperLeft, upperRight);
    }
};

ZEM_REGISTER_BOA(ZemOrvPortExtIOrvBoundingBoxAccess, ZemIOrvBoundingBoxAccess, CodeExtension, "OrvPortInstance");
