#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvArcCircleAccess);

/// An arc of a circle about the shape's origin. The host implements it.
class VANDREL_EXPORT ZemIOrvArcCircleAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvArcCircleAccess);

public:
    /// The arc runs counter-clockwise; the angles are in radians.
    virtual HRESULT GetArc(double& radius, double& startAngle, double& endAngle) = 0;
};
