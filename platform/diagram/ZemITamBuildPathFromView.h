#pragma once

#include "ZemHandle.h"
#include "ZemPathElement.h"

ZEM_DECLARE_HANDLE(ZemITamBuildPathFromView);

/// Gives the chain of objects from the view down to this one.
class ZEM_EXPORT ZemITamBuildPathFromView : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamBuildPathFromView);

public:
    /// Fills an empty path.
    virtual HRESULT BuildPath(ZemPathElement& path) = 0;
};
