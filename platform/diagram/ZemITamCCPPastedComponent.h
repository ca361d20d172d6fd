#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamCCPPastedComponent);

/// The last word of a pasted component, once every copy has its place.
class ZEM_EXPORT ZemITamCCPPastedComponent : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamCCPPastedComponent);

public:
    virtual bool IsToBeActivated() = 0;
    virtual HRESULT ActivateAfterPaste() = 0;
};
