#pragma once

#include "ZemIOrvContextAccess.h"

/// Implements `ZemIOrvContextAccess` on the six reals that a component stores.
///
/// All operations but the first two go through the component's own interface, and so follow an override of those two.
class ZemOrvContextAccessAdapter : public ZemBaseUnknown {
public:
    virtual ZemMathTransformation2D GetTransformation();
    virtual HRESULT SetTransformation(const ZemMathTransformation2D& placement);
    virtual HRESULT GetTranslation(double& x, double& y);
    virtual HRESULT SetTranslation(double x, double y);
    virtual HRESULT GetRotation(double& radians);
    virtual HRESULT SetRotation(double radians);
    virtual HRESULT GetScaleX(double& scale);
    virtual HRESULT SetScaleX(double factor);
    virtual HRESULT GetScaleY(double& scale);
    virtual HRESULT SetScaleY(double factor);
    virtual HRESULT GetFlip(bool& isFlipped);
    virtual HRESULT SetFlip();
};
