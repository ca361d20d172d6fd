#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemITamPosition2D);

/// Where an object stands in its parent. The coordinate converter walks paths through it.
class ZEM_EXPORT ZemITamPosition2D : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamPosition2D);

public:
    virtual ZemMathTransformation2D GetMatrix() = 0;
    virtual HRESULT GetPosition(double& x, double& y) = 0;

    /// In radians.
    virtual HRESULT GetAngle(double& angle) = 0;
    virtual bool HasPosition() = 0;
    virtual HRESULT GetScale(double& scale) = 0;

    /// Whether the view's scale changes its size too, and not only its position.
    virtual bool IsRelativeToParent() = 0;
};

template <class Extension>
class ZemITamPosition2DTie final : public ZemTie<ZemITamPosition2D, Extension> {
    ZemMathTransformation2D GetMatrix() override { return this->Target().GetMatrix(); }
    HRESULT GetPosition(double& x, double& y) override { return this->Target().GetPosition(x, y); }
    HRESULT GetAngle(double& angle) override { return this->Target().GetAngle(angle); }
    bool HasPosition() override { return this->Target().HasPosition(); }
    HRESULT GetScale(double& scale) override { return this->Target().GetScale(scale); }
    bool IsRelativeToParent() override { return this->Target().IsRelativeToParent(); }
};
