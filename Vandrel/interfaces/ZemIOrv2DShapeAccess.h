#pragma once

#include "ZemHandle.h"
#include "ZemMathTransformation2D.h"

ZEM_DECLARE_HANDLE(ZemIOrv2DShapeAccess);

/// What all 2D shapes have: a box that is centred on their origin, and a placement. The host implements it.
class VANDREL_EXPORT ZemIOrv2DShapeAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrv2DShapeAccess);

public:
    /// The placement in the representation, group or view that holds the shape.
    virtual HRESULT GetTransformation(ZemMathTransformation2D& placement) = 0;
    virtual HRESULT SetTransformation(const ZemMathTransformation2D& placement) = 0;

    /// The size of the box, in the shape's own frame.
    virtual HRESULT GetWidth(double& width) = 0;
    virtual HRESULT GetHeight(double& height) = 0;

    /// The component whose representation holds the shape; null when it is in no representation.
    virtual ZemBaseUnknown_var GetOwner() = 0;
};
