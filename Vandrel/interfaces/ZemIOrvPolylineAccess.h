#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"

ZEM_DECLARE_HANDLE(ZemIOrvPolylineAccess);

/// A polyline. The host implements it.
class VANDREL_EXPORT ZemIOrvPolylineAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPolylineAccess);

public:
    /// In the shape's own frame.
    virtual HRESULT GetPoints(ZemListValZemMathPoint2D& points) = 0;
};
