/*
 * Chooses which box stands for a symbol and delivers its four corners in the frame the caller's
 * transformation leads to. TakesBoxOfRepresentations decides, and the two sources never stand in
 * for each other.
 */
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "placement/BoxCorners.h"
#include "representations/Representations.h"

/// The box of a symbol: that of its metadata if it has any, else that of its representations.
class ZemOrvSymbolExtIOrvBoundingBoxAccess final : public ZemIOrvBoundingBoxAccess {
public:
    void GetBoundingBox(const ZemMathTransformation2D& transformation, ZemMathPoint2D& lowerLeft,
                        ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight) override
    {
        if (TakesBoxOfRepresentations(this)) {
            // When the representations have no box, the corners keep the caller's values.
            if (const std::optional<ZemMathBox2D> box = BoxOfRepresentations(this))
                WriteCorners(*box, transformation, lowerLeft, lowerRight, upperLeft, upperRight);
            return;
        }
        const ZemIOrvApplicativeDataOwner_var owner = this;
        ORV_CHECK_HANDLE(owner);
        // The metadata answers to the same interface, so the transformation is handed on as it
        // came and must not be applied here too.
        const ZemIOrvBoundingBoxAccess_var metadataBox = owner->GetApplicativeMetadata();
        ORV_CHECK_HANDLE(metadataBox);
        metadataBox->GetBoundingBox(transformation, lowerLeft, lowerRight, upperLeft, upperRight);
    }
};

ZEM_REGISTER_BOA(ZemOrvSymbolExtIOrvBoundingBoxAccess, ZemIOrvBoundingBoxAccess, CodeExtension, "OrvSymbolInstance");
