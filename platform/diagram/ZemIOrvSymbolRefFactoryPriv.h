#pragma once

#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolRefFactoryPriv);

/// Makes symbol references. The class "ZemOrvSymbolRefFactoryPrivImpl", created by its name, answers it.
class ZEM_EXPORT ZemIOrvSymbolRefFactoryPriv : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolRefFactoryPriv);

public:
    /// An empty reference in that container; null on failure.
    virtual ZemBaseUnknown_var CreateSymbolReference(const ZemBaseUnknown_var& container) = 0;
};

template <class Extension>
class ZemIOrvSymbolRefFactoryPrivTie final : public ZemTie<ZemIOrvSymbolRefFactoryPriv, Extension> {
    ZemBaseUnknown_var CreateSymbolReference(const ZemBaseUnknown_var& container) override
    {
        return this->Target().CreateSymbolReference(container);
    }
};
