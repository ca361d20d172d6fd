#pragma once

#include "ZemHandle.h"
#include "ZemOrvRouteCodes.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolOnRoute);
ZEM_DECLARE_HANDLE(ZemIOrvSymbolOnRouteFactory);

/// Puts new symbols on a route.
///
/// `segment` is the number of an existing segment for a numbered segment, and 0 for the other modes. A failed creation
/// is reported and gives a null handle.
class ZEM_EXPORT ZemIOrvSymbolOnRouteFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolOnRouteFactory);

public:
    /// A symbol with an empty representation.
    virtual ZemIOrvSymbolOnRoute_var CreateSymbolOnRoute(double collinearOffset, double orthogonalOffset,
                                                         OrvPositionMode mode, OrvSegmentAnchor anchor,
                                                         int segment) = 0;

    /// A symbol with copies of the representations of `symbol`. None is made from what has no main representation.
    virtual ZemIOrvSymbolOnRoute_var CreateSymbolOnRouteFromSymbol(const ZemBaseUnknown_var& symbol,
                                                                   double collinearOffset, double orthogonalOffset,
                                                                   OrvPositionMode mode, OrvSegmentAnchor anchor,
                                                                   int segment) = 0;
};
