#pragma once

#include "ZemIOrvSymbol.h"
#include "ZemTie.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolFactoryPriv);

/// Makes symbol instances. The class "ZemOrvSymbolFactoryPrivImpl", created by its name, answers it.
class ZEM_EXPORT ZemIOrvSymbolFactoryPriv : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolFactoryPriv);

public:
    /// Names the start-up of the symbols to come.
    virtual HRESULT SetStartUp(const ZemUnicodeString& startUp, const ZemUnicodeString& catalog) = 0;

    /// Places a copy of `reference` in `target`, a feature that is a symbol set. Without a reference, or with graph
    /// node properties in its place, it makes a graph node. Null on failure, which leaves what was made until then;
    /// but a target that takes no symbol, as a group, and a reference that is deleted or neither of these, make no
    /// symbol.
    virtual ZemIOrvSymbol_var CreateSymbol(const ZemBaseUnknown_var& target, const ZemBaseUnknown_var& reference,
                                           const ZemMathPoint2D* position) = 0;
};

template <class Extension>
class ZemIOrvSymbolFactoryPrivTie final : public ZemTie<ZemIOrvSymbolFactoryPriv, Extension> {
    HRESULT SetStartUp(const ZemUnicodeString& startUp, const ZemUnicodeString& catalog) override
    {
        return this->Target().SetStartUp(startUp, catalog);
    }
    ZemIOrvSymbol_var CreateSymbol(const ZemBaseUnknown_var& target, const ZemBaseUnknown_var& reference,
                                   const ZemMathPoint2D* position) override
    {
        return this->Target().CreateSymbol(target, reference, position);
    }
};
