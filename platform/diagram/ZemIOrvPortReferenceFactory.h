#pragma once

#include "ZemHandle.h"
#include "ZemIOrvPort.h"

ZEM_DECLARE_HANDLE(ZemIOrvPortReferenceFactory);

/// Makes port references in a container.
class ZEM_EXPORT ZemIOrvPortReferenceFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPortReferenceFactory);

public:
    /// A new port reference with an empty main representation and no owner; null on failure.
    virtual ZemIOrvPort_var CreatePortReference() = 0;
};
