#pragma once

#include "ZemHandle.h"
#include "ZemMathTransformation2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvGroup);

/// The public face of a group: symbols, shapes and groups that share one placement.
class ZEM_EXPORT ZemIOrvGroup : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvGroup);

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
};
