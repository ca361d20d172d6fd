#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvRepresentation);

/// A main representation.
class VANDREL_EXPORT ZemIOrvRepresentation : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRepresentation);

public:
    /// The box around its shapes, its pictures and its origin; nothing is written when it is empty.
    virtual void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                ZemMathPoint2D& upperRight) = 0;

    /// The limits of that box; all 0 when there is none.
    virtual void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax) = 0;
};
