#pragma once

#include "ZemMathVector2D.h"
#include "ZemOrvRouteCodes.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvGapPropertiesAccess);
ZEM_DECLARE_HANDLE(ZemIOrvPort);
ZEM_DECLARE_HANDLE(ZemIOrvRouteAccess);
ZEM_DECLARE_HANDLE(ZemIOrvSymbolOnRouteAccess);

/// The links of a route: its ends A and B, the symbols on it and its gap manager.
///
/// An end is free, or on the one connection point it is linked to. Failures are reported and answered with
/// E_UNEXPECTED, a null handle or an empty list.
class VANDREL_EXPORT ZemIOrvRouteAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteAccess, "75067FBD-D041-4567-9F58-DED895F479DF");

public:
    /// Links the end to a connection point and applies the change. An earlier link stays: disconnect the end first.
    virtual HRESULT ConnectExtremityA(const ZemBaseUnknown_var& connectionPoint) = 0;
    virtual HRESULT ConnectExtremityB(const ZemBaseUnknown_var& connectionPoint) = 0;

    /// Null unless the end is linked to exactly one component.
    virtual ZemBaseUnknown_var GetExtremityAConnectionPoint() = 0;
    virtual ZemBaseUnknown_var GetExtremityBConnectionPoint() = 0;

    /// Frees the end at the place and with the direction of its connection point; does nothing when it has none.
    virtual HRESULT DisconnectExtremityA() = 0;
    virtual HRESULT DisconnectExtremityB() = 0;

    /// The ports of end A and end B; fails unless both ends are on a port.
    virtual ZemListValZemBaseUnknown_var GetConnectedPorts() = 0;

    /// The position of a free end, in view coordinates divided by the view scale; S_FALSE for a connected end.
    virtual HRESULT SetExtremityAPosition(double x, double y) = 0;
    virtual HRESULT SetExtremityBPosition(double x, double y) = 0;
    virtual HRESULT GetExtremityAPosition(double& x, double& y) = 0;
    virtual HRESULT GetExtremityBPosition(double& x, double& y) = 0;

    /// Turns a free end. A connected end moves to the connection point of its port that has this direction in the
    /// view, which is created if need be.
    virtual HRESULT SetExtremityAOrientation(const ZemMathVector2D& direction) = 0;
    virtual HRESULT SetExtremityBOrientation(const ZemMathVector2D& direction) = 0;

    /// The end's direction in the view; S_FALSE, with nothing written, while it follows the direction of its port.
    virtual HRESULT GetExtremityAOrientation(ZemMathVector2D& direction) = 0;
    virtual HRESULT GetExtremityBOrientation(ZemMathVector2D& direction) = 0;

    /// The end feature.
    virtual ZemIOrvPort_var GetExtremityA() = 0;
    virtual ZemIOrvPort_var GetExtremityB() = 0;

    virtual bool IsExtremityAConnected() = 0;
    virtual bool IsExtremityBConnected() = 0;

    /// Appends the symbols on the route.
    virtual HRESULT GetSymbolsOnRoute(ZemListValZemBaseUnknown_var& symbols) = 0;

    /// The first symbol with that position mode; null when there is none.
    virtual ZemIOrvSymbolOnRouteAccess_var GetSymbolOnRoute(OrvPositionMode mode) = 0;
    virtual ZemListValZemBaseUnknown_var GetSymbolsOnRouteByMode(OrvPositionMode mode) = 0;

    /// The symbols that name this segment by its number.
    virtual ZemListValZemBaseUnknown_var GetSymbolsOnSegment(int segment) = 0;

    /// The segment numbers that symbols name, each once, in increasing order.
    virtual ZemRawColldouble GetSegmentsWithSymbols() = 0;

    /// Lets a connected end follow the direction of its connection point; S_FALSE for a free end.
    virtual HRESULT ResetExtremityAOrientation() = 0;
    virtual HRESULT ResetExtremityBOrientation() = 0;

    /// What holds the gap settings of the route's view; null until it is set.
    virtual ZemIOrvGapPropertiesAccess_var GetGapManager() = 0;
    virtual HRESULT SetGapManager(const ZemBaseUnknown_var& gapManager) = 0;
};

template <class Extension>
class ZemIOrvRouteAccessTie final : public ZemTie<ZemIOrvRouteAccess, Extension> {
    HRESULT ConnectExtremityA(const ZemBaseUnknown_var& connectionPoint) override
    {
        return this->Target().ConnectExtremityA(connectionPoint);
    }
    HRESULT ConnectExtremityB(const ZemBaseUnknown_var& connectionPoint) override
    {
        return this->Target().ConnectExtremityB(connectionPoint);
    }
    ZemBaseUnknown_var GetExtremityAConnectionPoint() override { return this->Target().GetExtremityAConnectionPoint(); }
    ZemBaseUnknown_var GetExtremityBConnectionPoint() override { return this->Target().GetExtremityBConnectionPoint(); }
    HRESULT DisconnectExtremityA() override { return this->Target().DisconnectExtremityA(); }
    HRESULT DisconnectExtremityB() override { return this->Target().DisconnectExtremityB(); }
    ZemListValZemBaseUnknown_var GetConnectedPorts() override { return this->Target().GetConnectedPorts(); }
    HRESULT SetExtremityAPosition(double x, double y) override { return this->Target().SetExtremityAPosition(x, y); }
    HRESULT SetExtremityBPosition(double x, double y) override { return this->Target().SetExtremityBPosition(x, y); }
    HRESULT GetExtremityAPosition(double& x, double& y) override { return this->Target().GetExtremityAPosition(x, y); }
    HRESULT GetExtremityBPosition(double& x, double& y) override { return this->Target().GetExtremityBPosition(x, y); }
    HRESULT SetExtremityAOrientation(const ZemMathVector2D& direction) override
    {
        return this->Target().SetExtremityAOrientation(direction);
    }
    HRESULT SetExtremityBOrientation(const ZemMathVector2D& direction) override
    {
        return this->Target().SetExtremityBOrientation(direction);
    }
    HRESULT GetExtremityAOrientation(ZemMathVector2D& direction) override
    {
        return this->Target().GetExtremityAOrientation(direction);
    }
    HRESULT GetExtremityBOrientation(ZemMathVector2D& direction) override
    {
        return this->Target().GetExtremityBOrientation(direction);
    }
    ZemIOrvPort_var GetExtremityA() override { return this->Target().GetExtremityA(); }
    ZemIOrvPort_var GetExtremityB() override { return this->Target().GetExtremityB(); }
    bool IsExtremityAConnected() override { return this->Target().IsExtremityAConnected(); }
    bool IsExtremityBConnected() override { return this->Target().IsExtremityBConnected(); }
    HRESULT GetSymbolsOnRoute(ZemListValZemBaseUnknown_var& symbols) override
    {
        return this->Target().GetSymbolsOnRoute(symbols);
    }
    ZemIOrvSymbolOnRouteAccess_var GetSymbolOnRoute(OrvPositionMode mode) override
    {
        return this->Target().GetSymbolOnRoute(mode);
    }
    ZemListValZemBaseUnknown_var GetSymbolsOnRouteByMode(OrvPositionMode mode) override
    {
        return this->Target().GetSymbolsOnRouteByMode(mode);
    }
    ZemListValZemBaseUnknown_var GetSymbolsOnSegment(int segment) override
    {
        return this->Target().GetSymbolsOnSegment(segment);
    }
    ZemRawColldouble GetSegmentsWithSymbols() override { return this->Target().GetSegmentsWithSymbols(); }
    HRESULT ResetExtremityAOrientation() override { return this->Target().ResetExtremityAOrientation(); }
    HRESULT ResetExtremityBOrientation() override { return this->Target().ResetExtremityBOrientation(); }
    ZemIOrvGapPropertiesAccess_var GetGapManager() override { return this->Target().GetGapManager(); }
    HRESULT SetGapManager(const ZemBaseUnknown_var& gapManager) override
    {
        return this->Target().SetGapManager(gapManager);
    }
};
