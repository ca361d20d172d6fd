#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolContainer);

/// Something that carries symbols, as a route does.
class ZEM_EXPORT ZemIOrvSymbolContainer : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolContainer);

public:
    /// Appends the symbols.
    virtual HRESULT GetSymbols(ZemListValZemBaseUnknown_var& symbols) = 0;
};
