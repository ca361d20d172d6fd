#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamUpgrade);

/// Brings the stored data of a feature to the present version.
class ZEM_EXPORT ZemITamUpgrade : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamUpgrade);

public:
    virtual HRESULT Upgrade() = 0;
};
