#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvArcEllipseAccess);

/// An arc of an ellipse about the shape's origin. The host implements it.
class VANDREL_EXPORT ZemIOrvArcEllipseAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvArcEllipseAccess);

public:
    /// The radii lie along the shape's axes. The arc runs counter-clockwise; the angles are in radians.
    virtual HRESULT GetArc(double& radiusX, double& radiusY, double& startAngle, double& endAngle) = 0;
};
