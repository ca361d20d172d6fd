#pragma once

#include "ZemHandle.h"
#include "ZemUnicodeString.h"

using ZemListValZemUnicodeString = ZemList<ZemUnicodeString>;

ZEM_DECLARE_HANDLE(ZemINavigateObject);

/// An object that is shown in the navigation tree.
class ZEM_EXPORT ZemINavigateObject : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemINavigateObject);

public:
    /// The labels that it asks for; without any, its node is labelled by other means.
    virtual std::unique_ptr<ZemListValZemUnicodeString> ListNames() = 0;
    virtual std::unique_ptr<ZemListValZemBaseUnknown_var> ListChildren() = 0;
};
