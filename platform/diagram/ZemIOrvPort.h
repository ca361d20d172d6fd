#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

/// How a port is drawn.
enum ZemOrvPortVisuType : int {
    OrvPortGeometries = 0, ///< By the shapes of its representation, without a marker.
    OrvPortCircle = 1,
    OrvPortFirstSymbol = 2, ///< This and the values up to `OrvPortLastSymbol` are the marker symbols of the platform.
    OrvPortLastSymbol = 13,
    OrvPortPoint = 14,
};

ZEM_DECLARE_HANDLE(ZemIOrvPort);

/// The public face of a port or a route end. A port reference has only a direction and geometries: most other
/// operations answer E_NOTIMPL on it.
class ZEM_EXPORT ZemIOrvPort : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPort);

public:
    /// Reading gives a unit vector. On a symbol instance, the routes of the port follow a change.
    virtual HRESULT SetOrientationInView(const ZemMathVector2D& direction) = 0;
    virtual HRESULT GetOrientationInView(ZemMathVector2D& direction) = 0;

    /// The shapes of the main representation; S_FALSE when the port is drawn as a marker.
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) = 0;
    virtual bool IsReference() = 0;

    /// In the port's own frame.
    virtual void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax) = 0;

    /// The port's origin, in the frame of its owner.
    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;

    virtual HRESULT GetWidth(double& width) = 0;
    virtual HRESULT SetWidth(double width) = 0;
    virtual HRESULT GetHeight(double& height) = 0;
    virtual HRESULT SetHeight(double height) = 0;
    virtual HRESULT GetAngle(double& degrees) = 0;
    virtual HRESULT SetAngle(double degrees) = 0;
    virtual HRESULT Flip() = 0;
    virtual HRESULT IsFlipped(bool& isFlipped) = 0;

    /// Multiplies the present scale by a positive factor.
    virtual HRESULT SetScale(double factor) = 0;
    virtual HRESULT GetScale(double& scale) = 0;

    /// Appends the port of each connected component; a route end is its own port.
    virtual HRESULT GetConnectedPorts(ZemListValZemBaseUnknown_var& ports) = 0;

    /// The routes that end here, once per end. An old port appends; a newer one replaces.
    virtual HRESULT GetConnectedRoutes(ZemListValZemBaseUnknown_var& routes) = 0;

    /// A fixed port keeps its place on every symbol instance.
    virtual HRESULT FixOnInstance() = 0;
    virtual HRESULT UnfixOnInstance() = 0;
    virtual int IsFixedOnInstance() = 0;

    /// A `ZemOrvPortVisuType`.
    virtual HRESULT SetVisuType(int type) = 0;
    virtual HRESULT GetVisuType(int& type) = 0;

    /// The symbol, symbol reference or route that holds the port.
    virtual ZemBaseUnknown_var GetOwner() = 0;

    /// Moves the symbol of `other` until the origins of the two ports meet, and connects them. E_FAIL, with nothing
    /// changed, when that would close a ring of symbols.
    virtual HRESULT Connect(const ZemIOrvPort_var& other) = 0;
    virtual HRESULT DisconnectAll() = 0;

    /// Where the main connection point is.
    virtual HRESULT GetPositionInView(ZemMathPoint2D& position) = 0;

    /// Moves the main connection point, and gives `position` back in the frame of the port.
    virtual HRESULT SetConnectionPointPositionInView(ZemMathPoint2D& position) = 0;

    virtual int IsConnected() = 0;
    virtual HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) = 0;
};
