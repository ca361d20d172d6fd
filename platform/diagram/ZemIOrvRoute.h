#pragma once

#include "ZemHandle.h"
#include "ZemMathVector2D.h"
#include "ZemOrvRouteCodes.h"

ZEM_DECLARE_HANDLE(ZemIOrvPort);
ZEM_DECLARE_HANDLE(ZemIOrvRoute);
ZEM_DECLARE_HANDLE(ZemIOrvSymbolOnRoute);

/// A connector between two ends, A and B, each of them free or on a port.
///
/// Failures are reported and answered with E_UNEXPECTED, a null handle or an empty list.
class ZEM_EXPORT ZemIOrvRoute : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRoute);

public:
    /// The ports of end A and end B; fails unless both ends are on a port.
    virtual ZemListValZemBaseUnknown_var GetConnectedPorts() = 0;

    /// Links a free end to a connection point, or to the main one of a port.
    virtual HRESULT ConnectExtremityA(const ZemBaseUnknown_var& connectionPoint) = 0;
    virtual HRESULT ConnectExtremityB(const ZemBaseUnknown_var& connectionPoint) = 0;

    /// Null for a free end.
    virtual ZemIOrvPort_var GetConnectedPortA() = 0;
    virtual ZemIOrvPort_var GetConnectedPortB() = 0;

    /// Frees the end where it stands.
    virtual HRESULT DisconnectExtremityA() = 0;
    virtual HRESULT DisconnectExtremityB() = 0;

    /// The position of a free end, in view coordinates divided by the view scale; S_FALSE for a connected end.
    virtual HRESULT SetExtremityAPosition(double x, double y) = 0;
    virtual HRESULT SetExtremityBPosition(double x, double y) = 0;
    virtual HRESULT GetExtremityAPosition(double& x, double& y) = 0;
    virtual HRESULT GetExtremityBPosition(double& x, double& y) = 0;

    /// The direction in which the route leaves the end, in the view. While a connected end follows the direction of
    /// its port, reading answers S_FALSE and writes nothing.
    virtual HRESULT SetExtremityAOrientation(const ZemMathVector2D& direction) = 0;
    virtual HRESULT SetExtremityBOrientation(const ZemMathVector2D& direction) = 0;
    virtual HRESULT GetExtremityAOrientation(ZemMathVector2D& direction) = 0;
    virtual HRESULT GetExtremityBOrientation(ZemMathVector2D& direction) = 0;

    /// The end feature.
    virtual ZemIOrvPort_var GetExtremityA() = 0;
    virtual ZemIOrvPort_var GetExtremityB() = 0;

    /// The first symbol with that position mode; null when there is none.
    virtual ZemIOrvSymbolOnRoute_var GetSymbolOnRoute(OrvPositionMode mode) = 0;

    /// Lets a connected end follow the direction of its connection point; S_FALSE for a free end.
    virtual HRESULT ResetExtremityAOrientation() = 0;
    virtual HRESULT ResetExtremityBOrientation() = 0;

    /// The symbols that name this segment by its number.
    virtual ZemListValZemBaseUnknown_var GetSymbolsOnSegment(int segment) = 0;

    /// Appends the symbols on the route.
    virtual HRESULT GetSymbolsOnRoute(ZemListValZemBaseUnknown_var& symbols) = 0;
};
