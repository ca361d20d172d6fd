#pragma once

#include "ZemHandle.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIAlias);

/// The name under which the user sees an object.
class ZEM_EXPORT ZemIAlias : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIAlias);

public:
    virtual void SetAlias(const ZemUnicodeString& alias) = 0;
    virtual ZemUnicodeString GetAlias() = 0;
};
