#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteConstraintFactory);
ZEM_DECLARE_HANDLE(ZemIOrvRouteVectorConstraint);

/// Creates the vector constraints of a route.
class VANDREL_EXPORT ZemIOrvRouteConstraintFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteConstraintFactory, "B3A2710F-D873-4481-A939-AB9563EB7B1E");

public:
    /// A new constraint at a position of the route's list, from 1 to its size; 0 appends. Null after a failure.
    virtual ZemIOrvRouteVectorConstraint_var CreateVectorConstraint(const ZemMathPoint2D& origin,
                                                                    const ZemMathVector2D& direction, int index) = 0;
};
