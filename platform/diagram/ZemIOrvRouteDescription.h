#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"
#include "ZemOrvRouteCodes.h"

class ZemOrvRouteSegment;
ZEM_DECLARE_HANDLE(ZemIOrvRouteDescription);

/// The geometry of a route, as applications read and edit it.
///
/// The polyline is in view coordinates; free points and check points are in view coordinates divided by the view scale.
/// What the route's mode has no use for does nothing and succeeds. Failures are reported and answered with
/// E_UNEXPECTED.
class ZEM_EXPORT ZemIOrvRouteDescription : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteDescription);

public:
    /// Drops the free points of a free route that gets another mode.
    virtual HRESULT SetVisuMode(OrvVisuMode mode) = 0;
    virtual HRESULT SetVisuRepresentation(OrvVisuRepresentation representation) = 0;
    virtual OrvVisuMode GetVisuMode() = 0;
    virtual OrvVisuRepresentation GetVisuRepresentation() = 0;

    /// The polyline from end A to end B, as x1, y1, x2, y2 and so on.
    virtual HRESULT GetPoints(ZemRawColldouble& coordinates) = 0;

    /// Appends the segments of the polyline.
    virtual HRESULT GetSegments(ZemOmxBaseArray<ZemOrvRouteSegment>& segments) = 0;

    /// Drags an inner segment, counted from 1, of a way-point or automatic route through a point.
    virtual HRESULT SetCheckPoint(int segment, double x, double y) = 0;

    /// The position of a handle of a way-point route: even handles are corners, odd ones middles of inner segments.
    virtual HRESULT GetLinkHandlePosition(int handle, double& x, double& y) = 0;

    /// The handle of each check point.
    virtual HRESULT GetCheckPointSegments(ZemRawColldouble& handles) = 0;
    virtual HRESULT ClearCheckPoints() = 0;

    /// Replaces the free points, by at least one.
    virtual HRESULT UpdateFreePoints(const ZemListValZemMathPoint2D& points) = 0;

    /// Appends the free points.
    virtual HRESULT GetFreePoints(ZemListValZemMathPoint2D& points) = 0;

    /// This, `GetFreePoint` and `RemoveFreePoint` fail for an automatic route unless its view has data version 1.
    virtual HRESULT RemoveAllFreePoints() = 0;

    /// Single free points, counted from 1; an insertion may be one past the last.
    virtual HRESULT GetFreePoint(int index, ZemMathPoint2D& point) = 0;
    virtual HRESULT ReplaceFreePoint(int index, const ZemMathPoint2D& point) = 0;
    virtual HRESULT InsertFreePoint(int index, const ZemMathPoint2D& point) = 0;
    virtual HRESULT RemoveFreePoint(int index) = 0;

    /// Removes the free points and the check points.
    virtual HRESULT ResetPoints() = 0;

    /// Routes an automatic route afresh, without its constraints.
    virtual HRESULT ComputeRoute() = 0;
};
