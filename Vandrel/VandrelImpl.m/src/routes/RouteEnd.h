#pragma once

#include "ZemAttribute.h"
#include "ZemIOrvConnectionPointAccess.h"
#include "ZemIOrvPortAccess.h"

/// One end of a route, for the length of an operation. It does for either end what `ZemIOrvRouteAccess` offers for
/// end A and for end B. A missing end feature is reported; it counts as not connected, and fails all else.
class RouteEnd {
public:
    /// `link` is the attribute of the route that holds the end feature.
    RouteEnd(const ZemBaseUnknown_var& route, const ZemAttributeName& link);
    static RouteEnd A(const ZemBaseUnknown_var& route);
    static RouteEnd B(const ZemBaseUnknown_var& route);

    const ZemBaseUnknown_var& GetRoute() const { return _route; }
    const ZemIOrvPortAccess_var& GetFeature() const { return _end; }
    bool IsConnected() const { return _end && _end->IsConnected(); }
    ZemIOrvConnectionPointAccess_var GetConnectionPoint() const;

    HRESULT Connect(const ZemIOrvConnectionPointAccess_var& point) const;
    HRESULT Disconnect() const;

    HRESULT SetPosition(double x, double y) const;
    HRESULT GetPosition(double& x, double& y) const;

    HRESULT SetOrientation(const ZemMathVector2D& direction) const;
    HRESULT GetOrientation(ZemMathVector2D& direction) const;
    HRESULT ResetOrientation() const;

    /// Puts a free end on a point given in view coordinates, without applying the change.
    HRESULT PlaceInView(const ZemMathPoint2D& position) const;

private:
    HRESULT ConnectExtremityToConnectionPoint(const ZemIOrvConnectionPointAccess_var& current,
                                              const ZemMathVector2D& direction) const;
    HRESULT RefreshDescription() const;

    ZemBaseUnknown_var _route;
    ZemIOrvPortAccess_var _end;
};
