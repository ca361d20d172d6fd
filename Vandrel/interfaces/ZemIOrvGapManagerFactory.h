#pragma once

#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvGapManagerFactory);

/// Makes the gap manager of a view.
class VANDREL_EXPORT ZemIOrvGapManagerFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvGapManagerFactory, "5C6BCD9F-9252-4F77-8E50-12F59A6C46D3");

public:
    /// A new manager, without settings, that replaces the view's present one; null on failure.
    virtual ZemIOrvGapPropertiesAccess_var CreateGapManager() = 0;
};

template <class Extension>
class ZemIOrvGapManagerFactoryTie final : public ZemTie<ZemIOrvGapManagerFactory, Extension> {
    ZemIOrvGapPropertiesAccess_var CreateGapManager() override { return this->Target().CreateGapManager(); }
};
