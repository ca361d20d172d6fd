#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(PLMICatalogIntegration);

/// Marks the objects that can be put into a catalog.
class ZEM_EXPORT PLMICatalogIntegration : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(PLMICatalogIntegration);
};
