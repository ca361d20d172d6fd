#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvExtremityFactory);

/// Gives a route its ends.
class ZEM_EXPORT ZemIOrvExtremityFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvExtremityFactory);

public:
    /// The new ends A and B, neither placed nor connected; an empty list on failure.
    virtual ZemListValZemBaseUnknown_var CreateExtremities() = 0;
};
