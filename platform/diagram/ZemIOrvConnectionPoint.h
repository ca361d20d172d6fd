#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvConnectionPoint);

/// The public face of a connection point, and of a port or route end that stands for one. Positions and directions are
/// in the frame of the port.
class ZEM_EXPORT ZemIOrvConnectionPoint : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvConnectionPoint);

public:
    /// Appends what is connected, in the order of connection.
    virtual HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) = 0;

    /// S_FALSE when it has no direction.
    virtual HRESULT GetOrientation(ZemMathVector2D& direction) = 0;

    /// S_FALSE, with nothing changed, when another point of the port has that direction; a port that stands for its
    /// main connection point answers S_OK then.
    virtual HRESULT SetOrientation(const ZemMathVector2D& direction) = 0;

    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;
    virtual ZemBaseUnknown_var GetPort() = 0;
};
