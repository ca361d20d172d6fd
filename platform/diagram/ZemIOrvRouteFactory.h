#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvRoute);
ZEM_DECLARE_HANDLE(ZemIOrvRouteFactory);

/// Makes routes in a view.
class ZEM_EXPORT ZemIOrvRouteFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteFactory);

public:
    /// A way-point route with two free ends; null on failure.
    virtual ZemIOrvRoute_var CreateRoute(const ZemMathPoint2D& start, const ZemMathVector2D& startDirection,
                                         const ZemMathPoint2D& end, const ZemMathVector2D& endDirection) = 0;
};
