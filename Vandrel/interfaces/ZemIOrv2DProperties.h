#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrv2DProperties);

/// Tells construction geometry from what belongs to the picture. The host implements it.
class VANDREL_EXPORT ZemIOrv2DProperties : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrv2DProperties);

public:
    static constexpr int kStandard = 0;
    static constexpr int kConstruction = 1;

    virtual HRESULT GetKind(int& kind) = 0;
    virtual HRESULT SetKind(int kind) = 0;
};
