#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvLineAccess);

/// A straight line. The host implements it.
class VANDREL_EXPORT ZemIOrvLineAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvLineAccess);

public:
    /// In the shape's own frame.
    virtual HRESULT GetEndPoints(ZemMathPoint2D& start, ZemMathPoint2D& end) = 0;
};
