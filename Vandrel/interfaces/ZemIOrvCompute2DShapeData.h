#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"

ZEM_DECLARE_HANDLE(ZemIOrvCompute2DShapeData);

/// The course of a shape of any kind. The host implements it.
class VANDREL_EXPORT ZemIOrvCompute2DShapeData : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvCompute2DShapeData);

public:
    /// A polyline in the shape's own frame that follows it; a closed shape repeats its first point.
    virtual ZemListValZemMathPoint2D ComputeOutline() = 0;
};
