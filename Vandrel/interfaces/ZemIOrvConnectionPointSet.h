#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvConnectionPointSet);

/// The list in which a port keeps its connection points.
class VANDREL_EXPORT ZemIOrvConnectionPointSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvConnectionPointSet);

public:
    /// Appends a connection point feature, whatever its direction.
    virtual HRESULT AddConnectionPoint(const ZemBaseUnknown_var& point) = 0;
};
