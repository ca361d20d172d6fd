#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvComponentDisplayStatus);

/// Tells whether a diagram object is to be drawn.
class ZEM_EXPORT ZemIOrvComponentDisplayStatus : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvComponentDisplayStatus);

public:
    virtual bool IsDisplayed() = 0;
};
