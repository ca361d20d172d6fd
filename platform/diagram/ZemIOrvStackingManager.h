#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvStackingManager);

/// The public face of the stacking settings of a connection point.
class ZEM_EXPORT ZemIOrvStackingManager : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStackingManager);

public:
    /// How the routes are fanned out: 0 not at all, 1 centred, 2 and 3 to either side.
    virtual HRESULT SetStack(int mode) = 0;
    virtual HRESULT GetStack(int& mode) = 0;

    /// How far ahead of the connection point the routes fan out.
    virtual HRESULT SetStackingDistance(const double& distance) = 0;
    virtual HRESULT GetStackingDistance(double& distance) = 0;
};
