#pragma once

#include "ZemHandle.h"
#include "ZemMathTransformation2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvBoundingBoxAccess);

/// The box of an object.
class VANDREL_EXPORT ZemIOrvBoundingBoxAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvBoundingBoxAccess, "BA33B42E-EF1B-452D-9CE2-FB90BAA00E54");

public:
    /// The corners (xmin, ymin), (xmax, ymin), (xmin, ymax) and (xmax, ymax) of the box in the object's own frame, each
    /// mapped by `transformation`. After a failure they are untouched.
    virtual void GetBoundingBox(const ZemMathTransformation2D& transformation, ZemMathPoint2D& lowerLeft,
                                ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight) = 0;
};
