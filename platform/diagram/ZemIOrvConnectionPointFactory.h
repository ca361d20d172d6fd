#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvConnectionPointFactory);

/// Gives a port further connection points.
class ZEM_EXPORT ZemIOrvConnectionPointFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvConnectionPointFactory);

public:
    /// Both are in the frame of the port. Null when the port has a point of that direction already, and on failure.
    virtual ZemBaseUnknown_var CreateConnectionPoint(const ZemMathVector2D& direction,
                                                     const ZemMathPoint2D& position) = 0;
};
