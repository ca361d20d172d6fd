/*
 * Passes each call on to the description access of the same route, where the data is kept and the
 * work is done. The two getters that answer a mode or a representation have no result code, so
 * they carry a value to fall back on.
 */
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of a route's geometry.
class ZemEOrvRouteDescription final : public ZemIOrvRouteDescription {
    using Access = ZemIOrvRouteDescriptionAccess;

public:
    HRESULT SetVisuMode(OrvVisuMode mode) override { return ForwardChecked(this, &Access::SetVisuMode, mode); }
    HRESULT SetVisuRepresentation(OrvVisuRepresentation representation) override
    {
        return ForwardChecked(this, &Access::SetVisuRepresentation, representation);
    }
    // The fallback is also what the access answers for a route with no stored mode, so the default
    // is the same either way.
    OrvVisuMode GetVisuMode() override { return ForwardOr(OrvVisuMode::WayPoints, this, &Access::GetVisuMode); }
    OrvVisuRepresentation GetVisuRepresentation() override
    {
        return ForwardOr(OrvVisuRepresentation::Polyline, this, &Access::GetVisuRepresentation);
    }
    // Replaces what the caller's list holds. GetSegments and GetFreePoints add to theirs instead,
    // so give those an empty list.
    HRESULT GetPoints(ZemRawColldouble& coordinates) override
    {
        return ForwardChecked(this, &Access::GetPoints, coordinates);
    }
    HRESULT GetSegments(ZemOmxBaseArray<ZemOrvRouteSegment>& segments) override
    {
        return ForwardChecked(this, &Access::GetSegments, segments);
    }
    HRESULT SetCheckPoint(int segment, double x, double y) override
    {
        return ForwardChecked(this, &Access::SetCheckPoint, segment, x, y);
    }
    // x and y go in as well as out: the access starts from the caller's values, so set them before
    // the call.
    HRESULT GetLinkHandlePosition(int handle, double& x, double& y) override
    {
        return ForwardChecked(this, &Access::GetLinkHandlePosition, handle, x, y);
    }
    // Answers handle numbers, not the segments that were given to SetCheckPoint: a check point set
    // on segment 3 is listed as 5.
    HRESULT GetCheckPointSegments(ZemRawColldouble& handles) override
    {
        return ForwardChecked(this, &Access::GetCheckPointSegments, handles);
    }
    HRESULT ClearCheckPoints() override { return ForwardChecked(this, &Access::ClearCheckPoints); }
    HRESULT UpdateFreePoints(const ZemListValZemMathPoint2D& points) override
    {
        return ForwardChecked(this, &Access::UpdateFreePoints, points);
    }
    HRESULT GetFreePoints(ZemListValZemMathPoint2D& points) override
    {
        return ForwardChecked(this, &Access::GetFreePoints, points);
    }
    HRESULT RemoveAllFreePoints() override { return ForwardChecked(this, &Access::RemoveAllFreePoints); }
    HRESULT GetFreePoint(int index, ZemMathPoint2D& point) override
    {
        return ForwardChecked(this, &Access::GetFreePoint, index, point);
    }
    HRESULT ReplaceFreePoint(int index, const ZemMathPoint2D& point) override
    {
        return ForwardChecked(this, &Access::ReplaceFreePoint, index, point);
    }
    HRESULT InsertFreePoint(int index, const ZemMathPoint2D& point) override
    {
        return ForwardChecked(this, &Access::InsertFreePoint, index, point);
    }
    HRESULT RemoveFreePoint(int index) override { return ForwardChecked(this, &Access::RemoveFreePoint, index); }
    HRESULT ResetPoints() override { return ForwardChecked(this, &Access::ResetPoints); }
    // Goes through Forward, whereas the other calls with a result code go through ForwardChecked.
    HRESULT ComputeRoute() override { return Forward(this, &Access::ComputeRoute); }
};

ZEM_REGISTER_BOA(ZemEOrvRouteDescription, ZemIOrvRouteDescription, CodeExtension, "OrvRoute");
