#pragma once

#include "ZemHandle.h"

enum class OrvStretchDirection { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

ZEM_DECLARE_HANDLE(ZemIOrvStretchableComponent);

/// Says along which axes a shape, a symbol reference or a symbol can be stretched.
class ZEM_EXPORT ZemIOrvStretchableComponent : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStretchableComponent);

public:
    virtual OrvStretchDirection GetStretchDirection() = 0;
    virtual HRESULT SetStretchDirection(OrvStretchDirection direction) = 0;

    bool IsStretchable() { return GetStretchDirection() != OrvStretchDirection::None; }
};
