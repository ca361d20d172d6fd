#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvPortSet);

/// The ports of a symbol reference, a symbol instance or a route.
class VANDREL_EXPORT ZemIOrvPortSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPortSet);

public:
    virtual HRESULT AddPort(const ZemBaseUnknown_var& port) = 0;
    virtual HRESULT GetPorts(ZemListValZemBaseUnknown_var& ports) = 0;
};
