#pragma once

#include "ZemIOrvPort.h"
#include "ZemIOrvRouteAccess.h"

/// End A or end B of a route, so that code for both is written once. The route must not be null.
class RouteEnd {
public:
    RouteEnd(ZemIOrvRouteAccess_var route, bool isA) : _route{std::move(route)}, _isA{isA} {}

    static RouteEnd A(ZemIOrvRouteAccess_var route) { return {std::move(route), true}; }
    static RouteEnd B(ZemIOrvRouteAccess_var route) { return {std::move(route), false}; }

    const ZemIOrvRouteAccess_var& Route() const { return _route; }
    bool IsA() const { return _isA; }
    RouteEnd Opposite() const { return {_route, !_isA}; }

    ZemBaseUnknown_var Feature() const { return _isA ? _route->GetExtremityA() : _route->GetExtremityB(); }
    bool IsConnected() const { return _isA ? _route->IsExtremityAConnected() : _route->IsExtremityBConnected(); }

    /// Null for a free end.
    ZemBaseUnknown_var ConnectionPoint() const
    {
        return _isA ? _route->GetExtremityAConnectionPoint() : _route->GetExtremityBConnectionPoint();
    }

    HRESULT Connect(const ZemBaseUnknown_var& point) const
    {
        return _isA ? _route->ConnectExtremityA(point) : _route->ConnectExtremityB(point);
    }

    HRESULT Disconnect() const { return _isA ? _route->DisconnectExtremityA() : _route->DisconnectExtremityB(); }

    /// The stored position of a free end, which is its position in the view divided by the view scale.
    HRESULT GetPosition(ZemMathPoint2D& position) const
    {
        auto& [x, y] = position;
        return _isA ? _route->GetExtremityAPosition(x, y) : _route->GetExtremityBPosition(x, y);
    }

    HRESULT SetPosition(const ZemMathPoint2D& position) const
    {
        const auto& [x, y] = position;
        return _isA ? _route->SetExtremityAPosition(x, y) : _route->SetExtremityBPosition(x, y);
    }

    HRESULT GetOrientation(ZemMathVector2D& direction) const
    {
        return _isA ? _route->GetExtremityAOrientation(direction) : _route->GetExtremityBOrientation(direction);
    }

    HRESULT SetOrientation(const ZemMathVector2D& direction) const
    {
        return _isA ? _route->SetExtremityAOrientation(direction) : _route->SetExtremityBOrientation(direction);
    }

    HRESULT ResetOrientation() const
    {
        return _isA ? _route->ResetExtremityAOrientation() : _route->ResetExtremityBOrientation();
    }

    /// Where the polyline of the route ends here, and the direction in which it leaves.
    HRESULT RetrievePositionInView(ZemMathPoint2D& position) const;
    HRESULT RetrieveOrientationInView(ZemMathVector2D& direction) const;

private:
    ZemIOrvRouteAccess_var _route;
    bool _isA;
};
