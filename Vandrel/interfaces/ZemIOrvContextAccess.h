#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvContextAccess);

/// The placement of a component: the map from its own frame to that of its parent. Angles are in radians.
///
/// A setter changes the placement and nothing else: routes and connected symbols do not follow.
class VANDREL_EXPORT ZemIOrvContextAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvContextAccess, "5966F52F-DE82-4307-A56F-16D93FC10070");

public:
    /// The identity while none is stored.
    virtual ZemMathTransformation2D GetTransformation() = 0;

    /// E_UNEXPECTED, with nothing changed, for a map that is singular or not finite.
    virtual HRESULT SetTransformation(const ZemMathTransformation2D& placement) = 0;
    virtual HRESULT GetTranslation(double& x, double& y) = 0;
    virtual HRESULT SetTranslation(double x, double y) = 0;
    virtual HRESULT GetRotation(double& radians) = 0;
    virtual HRESULT SetRotation(double radians) = 0;

    /// The two scale setters multiply the scale of their axis.
    virtual HRESULT GetScaleX(double& scale) = 0;
    virtual HRESULT SetScaleX(double factor) = 0;
    virtual HRESULT GetScaleY(double& scale) = 0;
    virtual HRESULT SetScaleY(double factor) = 0;
    virtual HRESULT GetFlip(bool& isFlipped) = 0;

    /// Mirrors the component across its own X axis; a second call undoes the first.
    virtual HRESULT SetFlip() = 0;
};

template <class Extension>
class ZemIOrvContextAccessTie final : public ZemTie<ZemIOrvContextAccess, Extension> {
    ZemMathTransformation2D GetTransformation() override { return this->Target().GetTransformation(); }
    HRESULT SetTransformation(const ZemMathTransformation2D& placement) override
    {
        return this->Target().SetTransformation(placement);
    }
    HRESULT GetTranslation(double& x, double& y) override { return this->Target().GetTranslation(x, y); }
    HRESULT SetTranslation(double x, double y) override { return this->Target().SetTranslation(x, y); }
    HRESULT GetRotation(double& radians) override { return this->Target().GetRotation(radians); }
    HRESULT SetRotation(double radians) override { return this->Target().SetRotation(radians); }
    HRESULT GetScaleX(double& scale) override { return this->Target().GetScaleX(scale); }
    HRESULT SetScaleX(double factor) override { return this->Target().SetScaleX(factor); }
    HRESULT GetScaleY(double& scale) override { return this->Target().GetScaleY(scale); }
    HRESULT SetScaleY(double factor) override { return this->Target().SetScaleY(factor); }
    HRESULT GetFlip(bool& isFlipped) override { return this->Target().GetFlip(isFlipped); }
    HRESULT SetFlip() override { return this->Target().SetFlip(); }
};
