/*
 * Gives the box of a representation, as corners or as limits, by asking the
 * `ZemIOrvRepresentationAccess` of the same object with the origin included.
 */
#include "ZemIOrvRepresentation.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"

/// The facade of a main representation, whose box always holds the origin.
class ZemEOrvRepresentation final : public ZemIOrvRepresentation {
public:
    void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                        ZemMathPoint2D& upperRight) override
    {
        const ZemIOrvRepresentationAccess_var access = this;
        // Without that access the method reports and returns, and the output arguments keep what
        // the caller put in them.
        ORV_CHECK_HANDLE(access);
        access->GetBoundingBox(lowerLeft, lowerRight, upperLeft, upperRight, true);
    }

    void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax) override
    {
        const ZemIOrvRepresentationAccess_var access = this;
        ORV_CHECK_HANDLE(access);
        access->GetBoundingBoxLimits(xMin, xMax, yMin, yMax, true);
    }
};

ZEM_REGISTER_BOA(ZemEOrvRepresentation, ZemIOrvRepresentation, CodeExtension, "OrvRepresentation");
