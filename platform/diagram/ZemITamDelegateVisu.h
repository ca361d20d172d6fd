#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamDelegateVisu);

/// A component that has another object drawn in its place.
class ZEM_EXPORT ZemITamDelegateVisu : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamDelegateVisu);

public:
    /// The object to draw, ready to pass on the component's model events; null when the component draws itself.
    virtual ZemBaseUnknown_var GetDelegatedObject() = 0;

    /// The same object, merely looked up.
    virtual ZemBaseUnknown_var RetrieveDelegatedObject() = 0;
};
