#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamViewComponent);

/// An object that may lie in a view.
class ZEM_EXPORT ZemITamViewComponent : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamViewComponent);

public:
    /// The root of its view; null when it is in none, as inside a symbol reference.
    virtual ZemBaseUnknown_var GetView() = 0;
};
