#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolSet);

/// The symbols and routes of a view, or the symbols of a group.
class ZEM_EXPORT ZemIOrvSymbolSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolSet);

public:
    virtual HRESULT AddSymbol(const ZemBaseUnknown_var& symbol) = 0;

    /// Appends them to `symbols`; with `recursive` also the members of groups, but never the groups.
    virtual HRESULT GetSymbols(ZemListValZemBaseUnknown_var& symbols, bool recursive) = 0;
    virtual HRESULT AddRoute(const ZemBaseUnknown_var& route) = 0;

    /// Appends them to `routes`.
    virtual HRESULT GetRoutes(ZemListValZemBaseUnknown_var& routes) = 0;
    virtual HRESULT SetGapManager(const ZemBaseUnknown_var& manager) = 0;

    /// Null while it has none.
    virtual ZemBaseUnknown_var GetGapManager() = 0;
};
