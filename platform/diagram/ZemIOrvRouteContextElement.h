#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteContextElement);

/// An object that routes may meet on their way.
class ZEM_EXPORT ZemIOrvRouteContextElement : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteContextElement);

public:
    /// Whether it is an obstacle to automatic routing.
    virtual bool ShouldBeAvoided() = 0;
};
