#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrv2DShape);

/// Marks a rectangle, a line, a polyline or an arc.
class ZEM_EXPORT ZemIOrv2DShape : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrv2DShape);
};
