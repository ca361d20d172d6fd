#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrv2DShapeSet);

/// The shapes of a representation; on a component, those of its main representation.
class ZEM_EXPORT ZemIOrv2DShapeSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrv2DShapeSet);

public:
    virtual HRESULT AddShape(const ZemBaseUnknown_var& shape) = 0;
    virtual HRESULT GetShapes(ZemListValZemBaseUnknown_var& shapes) = 0;
};
