#pragma once

#include "ZemHandle.h"
#include "ZemMathTransformation2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvGroupable);

/// An object that can be a member of a group.
class ZEM_EXPORT ZemIOrvGroupable : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvGroupable);

public:
    virtual bool IsObjectInGroup() = 0;

    /// Its placement in its group, or in the view while it is in none.
    virtual HRESULT GetTransformation(ZemMathTransformation2D& placement) = 0;
    virtual HRESULT SetTransformation(const ZemMathTransformation2D& placement) = 0;
};
