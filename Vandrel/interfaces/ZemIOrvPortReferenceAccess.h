#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvPortReferenceAccess);

/// The stored data of a port reference, in its own frame. Nothing is normalised or converted.
class VANDREL_EXPORT ZemIOrvPortReferenceAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPortReferenceAccess);

public:
    virtual HRESULT SetOrientation(const ZemMathVector2D& direction) = 0;
    virtual HRESULT GetOrientation(ZemMathVector2D& direction) = 0;
    virtual HRESULT GetConnectionPointPosition(ZemMathPoint2D& position) = 0;
    virtual HRESULT SetConnectionPointPosition(const ZemMathPoint2D& position) = 0;
};
