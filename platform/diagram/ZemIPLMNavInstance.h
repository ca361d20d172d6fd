#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIPLMNavInstance);

/// Marks the element of a path whose position places the view on its sheet.
class ZEM_EXPORT ZemIPLMNavInstance : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIPLMNavInstance);
};
