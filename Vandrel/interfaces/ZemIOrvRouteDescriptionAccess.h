#pragma once

#include "ZemMathLists.h"
#include "ZemOrvRouteCodes.h"
#include "ZemOrvRouteSegment.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteDescriptionAccess);

/// The geometry of a route: its mode, its free points and check points, and the polyline that they give.
///
/// The polyline is in view coordinates; free points and check points are in view coordinates divided by the view scale.
/// Free points belong to automatic and free routes, check points to way-point routes: in another mode their operations
/// do nothing and answer S_FALSE. Failures are reported and answered with E_UNEXPECTED.
class VANDREL_EXPORT ZemIOrvRouteDescriptionAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteDescriptionAccess, "CABE6909-4044-4591-B78F-A678C17B7770");

public:
    /// Drops the free points of a free route that gets another mode, and applies the change.
    virtual HRESULT SetVisuMode(OrvVisuMode mode) = 0;
    virtual HRESULT SetVisuRepresentation(OrvVisuRepresentation representation) = 0;
    virtual OrvVisuMode GetVisuMode() = 0;
    virtual OrvVisuRepresentation GetVisuRepresentation() = 0;

    /// The polyline from end A to end B, as x1, y1, x2, y2 and so on; empty for an unknown mode.
    virtual HRESULT GetPoints(ZemRawColldouble& coordinates) = 0;

    /// Replaces the free points, by at least one, and removes the gaps. Nobody is told: see `ApplyModification`.
    virtual HRESULT SetFreePoints(const ZemRawColldouble& coordinates) = 0;
    virtual HRESULT ClearFreePoints() = 0;

    /// Appends the segments of the polyline.
    virtual HRESULT GetSegments(ZemOmxBaseArray<ZemOrvRouteSegment>& segments) = 0;

    /// Drags an inner segment, counted from 1, through a point. An automatic route takes this as a vector constraint.
    virtual HRESULT SetCheckPoint(int segment, double x, double y) = 0;

    /// The position of a handle of the way-point path. For an unknown handle x and y are only rounded to floats.
    virtual HRESULT GetLinkHandlePosition(int handle, double& x, double& y) = 0;

    /// The check points, as triples of handle, x and y. Written ones are drawn from the next `Refresh` on.
    virtual HRESULT GetCheckPointValues(ZemRawColldouble& values) = 0;
    virtual HRESULT SetCheckPointValues(const ZemRawColldouble& values) = 0;

    /// The handle of each check point, in every mode.
    virtual HRESULT GetCheckPointSegments(ZemRawColldouble& handles) = 0;

    /// Removes the check points, in every mode, and applies the change.
    virtual HRESULT ClearCheckPoints() = 0;

    /// The stretch of the route that is nearest to a point of it, and whether the route runs left or right there.
    virtual HRESULT ComputePositionOnRoute(const ZemMathPoint2D& point, OrvRoutePart& part,
                                           OrvDirectionCode& direction) = 0;

    /// Reads the model again and starts observing the positioning of the view. Records nothing and tells nobody.
    virtual HRESULT Refresh() = 0;

    /// Ends every change of the route's ends or points: records it for undo, removes the gaps and announces it.
    virtual HRESULT ApplyModification() = 0;

    /// Like `SetFreePoints`, and has the route redrawn.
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

    /// One less than the number of points of the polyline; 0 after a failure.
    virtual int GetNumberOfSegments() = 0;

    /// Routes an automatic route afresh, without its constraints. Free routes, and automatic ones in views of a data
    /// version below 10, are only routed when the library was loaded with ZEM_ORV_AUTO_ROUTING defined. S_FALSE when
    /// an automatic route found no path (see `ZemOrvRouteModelBuilderFacade::Build`), and was left straight.
    virtual HRESULT ComputeRoute() = 0;
};

template <class Extension>
class ZemIOrvRouteDescriptionAccessTie final : public ZemTie<ZemIOrvRouteDescriptionAccess, Extension> {
    HRESULT SetVisuMode(OrvVisuMode mode) override { return this->Target().SetVisuMode(mode); }
    HRESULT SetVisuRepresentation(OrvVisuRepresentation representation) override
    {
        return this->Target().SetVisuRepresentation(representation);
    }
    OrvVisuMode GetVisuMode() override { return this->Target().GetVisuMode(); }
    OrvVisuRepresentation GetVisuRepresentation() override { return this->Target().GetVisuRepresentation(); }
    HRESULT GetPoints(ZemRawColldouble& coordinates) override { return this->Target().GetPoints(coordinates); }
    HRESULT SetFreePoints(const ZemRawColldouble& coordinates) override
    {
        return this->Target().SetFreePoints(coordinates);
    }
    HRESULT ClearFreePoints() override { return this->Target().ClearFreePoints(); }
    HRESULT GetSegments(ZemOmxBaseArray<ZemOrvRouteSegment>& segments) override
    {
        return this->Target().GetSegments(segments);
    }
    HRESULT SetCheckPoint(int segment, double x, double y) override
    {
        return this->Target().SetCheckPoint(segment, x, y);
    }
    HRESULT GetLinkHandlePosition(int handle, double& x, double& y) override
    {
        return this->Target().GetLinkHandlePosition(handle, x, y);
    }
    HRESULT GetCheckPointValues(ZemRawColldouble& values) override
    {
        return this->Target().GetCheckPointValues(values);
    }
    HRESULT SetCheckPointValues(const ZemRawColldouble& values) override
    {
        return this->Target().SetCheckPointValues(values);
    }
    HRESULT GetCheckPointSegments(ZemRawColldouble& handles) override
    {
        return this->Target().GetCheckPointSegments(handles);
    }
    HRESULT ClearCheckPoints() override { return this->Target().ClearCheckPoints(); }
    HRESULT ComputePositionOnRoute(const ZemMathPoint2D& point, OrvRoutePart& part,
                                   OrvDirectionCode& direction) override
    {
        return this->Target().ComputePositionOnRoute(point, part, direction);
    }
    HRESULT Refresh() override { return this->Target().Refresh(); }
    HRESULT ApplyModification() override { return this->Target().ApplyModification(); }
    HRESULT UpdateFreePoints(const ZemListValZemMathPoint2D& points) override
    {
        return this->Target().UpdateFreePoints(points);
    }
    HRESULT GetFreePoints(ZemListValZemMathPoint2D& points) override { return this->Target().GetFreePoints(points); }
    HRESULT RemoveAllFreePoints() override { return this->Target().RemoveAllFreePoints(); }
    HRESULT GetFreePoint(int index, ZemMathPoint2D& point) override
    {
        return this->Target().GetFreePoint(index, point);
    }
    HRESULT ReplaceFreePoint(int index, const ZemMathPoint2D& point) override
    {
        return this->Target().ReplaceFreePoint(index, point);
    }
    HRESULT InsertFreePoint(int index, const ZemMathPoint2D& point) override
    {
        return this->Target().InsertFreePoint(index, point);
    }
    HRESULT RemoveFreePoint(int index) override { return this->Target().RemoveFreePoint(index); }
    HRESULT ResetPoints() override { return this->Target().ResetPoints(); }
    int GetNumberOfSegments() override { return this->Target().GetNumberOfSegments(); }
    HRESULT ComputeRoute() override { return this->Target().ComputeRoute(); }
};
