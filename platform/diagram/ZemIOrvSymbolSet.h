#pragma once

#include "ZemHandle.h"
#include "ZemListEdit.h"

#include <cstdint>
#include <vector>

ZEM_DECLARE_HANDLE(ZemIOrvSymbolSet);

/// The lists of a view whose edits can be told.
enum class ZemViewList { Symbols, Routes };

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

    /// Appends to `edits`, in the order they were made, the insertions and removals of the list that
    /// `GetSymbols(symbols, true)` or `GetRoutes` gives, since the change count of its document
    /// (`ZemIContainer::GetChangeCount`) was `count`, in time proportional to them. False, with `edits` untouched, when
    /// it cannot tell: the caller then reads the list whole. This one never can.
    virtual bool ListEditsSince(std::uint64_t /*count*/, ZemViewList /*list*/, std::vector<ZemListEdit>& /*edits*/)
    {
        return false;
    }
};
