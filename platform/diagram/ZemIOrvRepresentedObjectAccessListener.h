#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRepresentedObjectAccessListener);

/// A text that wants to know what its symbol, port or route stands for.
class ZEM_EXPORT ZemIOrvRepresentedObjectAccessListener : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRepresentedObjectAccessListener);

public:
    virtual void RepresentedObjectChanged(const ZemBaseUnknown_var& object,
                                          const ZemListValZemBaseUnknown_var& representedObjects) = 0;
};
