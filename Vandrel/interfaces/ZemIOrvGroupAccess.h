#pragma once

#include "ZemHandle.h"
#include "ZemMathTransformation2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvGroupAccess);

/// The stored data of a group.
class VANDREL_EXPORT ZemIOrvGroupAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvGroupAccess, "AB571D72-E7C7-4325-AFD2-49531D63F2B3");

public:
    /// In radians. Like every change of the group's placement, setting it refreshes the routes of the members.
    virtual HRESULT SetAngle(double angle) = 0;
    virtual HRESULT GetAngle(double& angle) = 0;

    /// Absolute and uniform; 0 is refused.
    virtual HRESULT SetScale(double scale) = 0;
    virtual HRESULT GetScale(double& scale) = 0;

    /// In the frame of the group's parent.
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;
    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;

    /// Appends the members, in order.
    virtual HRESULT GetObjects(ZemListValZemBaseUnknown_var& members) = 0;

    /// From the frame of the group to that of its parent.
    virtual HRESULT GetTransformation(ZemMathTransformation2D& placement) = 0;

    /// Sets position, angle and scale from a placement, then refreshes the routes on the members once.
    virtual HRESULT SetTransformation(const ZemMathTransformation2D& placement) = 0;

    /// A group with a fixed centre refuses `Update` and `Recenter`.
    virtual bool IsCenterFixed() = 0;

    /// Refreshes the routes on the member symbols, also in nested groups.
    virtual HRESULT UpdateConnections() = 0;

    /// Refreshes the connections, then recentres the outermost group.
    virtual HRESULT Update() = 0;

    /// Moves the group's position to the centre of its box, without moving the members.
    virtual HRESULT Recenter() = 0;
};
