#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamComponentActivation);

/// While a component is active, its father receives its model events.
class ZEM_EXPORT ZemITamComponentActivation : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamComponentActivation);

public:
    virtual HRESULT Activate() = 0;
    virtual HRESULT Deactivate() = 0;
};
