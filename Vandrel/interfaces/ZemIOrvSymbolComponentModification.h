#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolComponentModification);

/// Announces that a shape or a port of a symbol has changed. Each operation sends one `ZemTamModifyMatrix`.
class VANDREL_EXPORT ZemIOrvSymbolComponentModification : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolComponentModification);

public:
    virtual void NotifyModification1() = 0;
    virtual void NotifyModification2() = 0;
    virtual void NotifyModification3() = 0;
    virtual void NotifyModification4() = 0;
};
