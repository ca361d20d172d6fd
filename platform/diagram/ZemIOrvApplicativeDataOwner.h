#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvApplicativeDataOwner);

/// A component or route that can carry metadata, which is then drawn and measured in place of its representations.
class ZEM_EXPORT ZemIOrvApplicativeDataOwner : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvApplicativeDataOwner);

public:
    /// S_FALSE when it has this metadata already.
    virtual HRESULT SetApplicativeMetadata(const ZemBaseUnknown_var& metadata) = 0;

    /// Null when it has none.
    virtual ZemBaseUnknown_var GetApplicativeMetadata() = 0;
};
