#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvConnectionPointAccess);

/// A place where route ends and other ports attach. Ports and route ends answer it too, for their main connection
/// point, with the answers of their port access: a refused direction and a disconnection with nothing to break give
/// S_OK there, and an old port or a route end takes any finite direction, (0, 0) included. Positions and directions
/// are in the frame of the port.
class VANDREL_EXPORT ZemIOrvConnectionPointAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvConnectionPointAccess);

public:
    /// Makes this point and `component` (for a port, its main connection point) record each other, once.
    virtual HRESULT Connect(const ZemBaseUnknown_var& component) = 0;

    /// Breaks every connection and keeps the stacking distances. S_FALSE when there was none.
    virtual HRESULT DisconnectAll() = 0;

    /// Breaks one connection; a route end takes its stacking distance along. S_FALSE when there was none.
    virtual HRESULT Disconnect(const ZemBaseUnknown_var& component) = 0;

    /// Appends what is connected, in the order of connection.
    virtual HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) = 0;

    /// The direction in which routes leave; S_FALSE when it has none.
    virtual HRESULT GetOrientation(ZemMathVector2D& direction) = 0;

    /// Refuses (0, 0) and what is not finite. S_FALSE, with nothing changed, when another point of the port has that
    /// direction.
    virtual HRESULT SetOrientation(const ZemMathVector2D& direction) = 0;

    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;
    virtual ZemBaseUnknown_var GetPort() = 0;
};
