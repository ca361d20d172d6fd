#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamView);

/// Marks the view object, whose position and scale apply to all that is in the view.
class ZEM_EXPORT ZemITamView : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamView);
};
