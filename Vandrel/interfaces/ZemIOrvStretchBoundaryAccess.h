#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvStretchBoundaryAccess);

/// The line of a stretch boundary, in the frame of its symbol. The host implements it.
class VANDREL_EXPORT ZemIOrvStretchBoundaryAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStretchBoundaryAccess, "6A82EE4D-DF3E-4783-9ADB-D47C8854FE45");

public:
    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;
    virtual HRESULT GetDirection(ZemMathVector2D& direction) = 0;
    virtual HRESULT SetDirection(const ZemMathVector2D& direction) = 0;
};
