#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRoute);
ZEM_DECLARE_HANDLE(ZemIOrvExtremity);

/// One of the two ends of a route, free or connected.
class VANDREL_EXPORT ZemIOrvExtremity : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvExtremity);

public:
    virtual ZemIOrvRoute_var GetRoute() = 0;
};
