#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvVisualizableMetadata);

/// Marks applicative metadata that is displayed, and whose model events its owner therefore has to pass on.
class ZEM_EXPORT ZemIOrvVisualizableMetadata : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvVisualizableMetadata);
};
