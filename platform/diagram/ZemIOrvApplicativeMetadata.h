#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvApplicativeMetadata);

/// A feature that can be the metadata of a component or a route.
class ZEM_EXPORT ZemIOrvApplicativeMetadata : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvApplicativeMetadata);

public:
    /// Its father, whichever other owners link it.
    virtual ZemBaseUnknown_var GetApplicativeDataOwner() = 0;
};
