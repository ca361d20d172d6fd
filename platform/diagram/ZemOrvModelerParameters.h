#pragma once

#include "ZemHandle.h"

/// The one object whose extensions hold the modeler's settings that belong to no document.
class ZEM_EXPORT ZemOrvModelerParameters final : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ZemOrvModelerParameters, ZemBaseUnknown);

public:
    /// Without a new reference; it lives as long as the process.
    static ZemOrvModelerParameters* GetOrvModelerParameterManager();
};
