#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvAuthViewsContainer);

/// The view object, seen as the holder of its root.
class ZEM_EXPORT ZemIOrvAuthViewsContainer : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvAuthViewsContainer);

public:
    /// The feature that holds all that is in the view.
    virtual ZemBaseUnknown_var GetViewRoot() = 0;
};
