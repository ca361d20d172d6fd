#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteVectorConstraint);

/// A line on which one segment of an automatic route must lie.
class VANDREL_EXPORT ZemIOrvRouteVectorConstraint : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteVectorConstraint, "EBFE7514-FBDE-4D7D-954B-233E2F054629");

public:
    /// The associated segment of a line that carries none, and of one that only crosses the route.
    static constexpr int kNoSegment = 0;
    static constexpr int kCrossedSegment = -1;

    /// A point of the line, in view coordinates divided by the view scale, and its direction, which is kept as given.
    virtual HRESULT GetVector(ZemMathPoint2D& origin, ZemMathVector2D& direction) = 0;
    virtual HRESULT SetVector(const ZemMathPoint2D& origin, const ZemMathVector2D& direction) = 0;

    /// The number of the segment that the last rebuild laid on the line.
    virtual HRESULT GetAssociatedSegment(int& segment) = 0;
    virtual HRESULT SetAssociatedSegment(int segment) = 0;
};
