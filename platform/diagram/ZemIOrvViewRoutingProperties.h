#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvViewRoutingProperties);

/// The lengths with which the routes of a view are laid out. They are fixed: every setter answers E_NOTIMPL.
class ZEM_EXPORT ZemIOrvViewRoutingProperties : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvViewRoutingProperties);

public:
    virtual HRESULT GetRouteWidth(double& width) = 0;
    virtual HRESULT SetRouteWidth(const double& width) = 0;

    /// How far a route runs straight from its start, and to its end.
    virtual HRESULT GetStartClearance(double& clearance) = 0;
    virtual HRESULT SetStartClearance(const double& clearance) = 0;
    virtual HRESULT GetEndClearance(double& clearance) = 0;
    virtual HRESULT SetEndClearance(const double& clearance) = 0;

    /// How far a route keeps from the box of a symbol.
    virtual HRESULT GetBoxClearance(double& clearance) = 0;
    virtual HRESULT SetBoxClearance(const double& clearance) = 0;

    /// A spare value, which routing does not use.
    virtual HRESULT GetRoutingProperty5(double& value) = 0;
    virtual HRESULT SetRoutingProperty5(const double& value) = 0;
};
