/*
 * Hands calls on a symbol on a route to its ZemIOrvSymbolOnRouteAccess, and reads the drawn
 * position through ZemITamPosition2D. SetPosition does more: it stores the point and then lets
 * StepTowards pass the symbol to the previous or next segment. Stored positions are free of the
 * view scale while segments are in view coordinates, so the point is scaled between these two
 * steps.
 */
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemITamPosition2D.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"
#include "support/Views.h"
#include "symbolsonroutes/CarryingSegment.h"

/// The facade of a symbol on a route.
class ZemEOrvSymbolOnRoute final : public ZemIOrvSymbolOnRoute {
    using Access = ZemIOrvSymbolOnRouteAccess;

public:
    OrvPositionMode GetPositionMode() override
    {
        OrvPositionMode mode = OrvPositionMode::FirstSegment;
        ForwardChecked(this, &Access::GetPositionMode, mode);
        return mode;
    }

    HRESULT SetPositionMode(OrvPositionMode, int) override
    {
        ORV_REPORT_REFUSAL("Not implemented, need to be discuss with applications");
        return E_NOTIMPL;
    }

    HRESULT GetPosition(ZemMathPoint2D& position) override
    {
        // This is the computed place on the route and not the stored translation, so it can differ
        // from the point last given to SetPosition.
        return ForwardChecked(this, &ZemITamPosition2D::GetPosition, position.x, position.y);
    }

    HRESULT SetPosition(ZemMathPoint2D& position) override
    {
        // S_FALSE passes a SUCCEEDED test, so a caller has to compare with S_OK to learn that an
        // anchored symbol was not moved.
        if (!ForwardOr(false, this, &Access::IsFreeOnSegment)) return S_FALSE;
        ORV_PASS_FAILURE(ForwardChecked(this, &Access::SetPosition, position));
        // The segments are in view coordinates, so the point must be scaled before it is compared
        // with them: at a view scale of 2, (3, 4) becomes (6, 8).
        position = position * ViewScaleOf(this);
        return StepTowards(position);
    }

    int GetSegmentID() override { return ForwardOr(E_UNEXPECTED, this, &Access::GetSegmentID); }
    HRESULT SetSegmentID(int segment) override { return ForwardChecked(this, &Access::SetSegmentID, segment); }
    HRESULT GetPositionOnSegment(OrvSegmentAnchor& anchor) override
    {
        return ForwardChecked(this, &Access::GetPositionOnSegment, anchor);
    }
    HRESULT SetPositionOnSegment(OrvSegmentAnchor anchor) override
    {
        return ForwardChecked(this, &Access::SetPositionOnSegment, anchor);
    }
    HRESULT SetOffsetOrthogonal(double offset) override
    {
        return ForwardChecked(this, &Access::SetOffsetOrthogonal, offset);
    }
    double GetOffsetOrthogonal() override { return ForwardOr(E_UNEXPECTED, this, &Access::GetOffsetOrthogonal); }
    HRESULT SetOffsetCollinear(double offset) override
    {
        return ForwardChecked(this, &Access::SetOffsetCollinear, offset);
    }
    double GetOffsetCollinear() override { return ForwardOr(E_UNEXPECTED, this, &Access::GetOffsetCollinear); }
    HRESULT RetrieveSegment(ZemOrvRouteSegment& segment) override
    {
        return ForwardChecked(this, &Access::RetrieveSegment, segment);
    }

private:
    /// Passes the symbol to a neighbouring segment when the point, in view coordinates, now lies beside that one.
    HRESULT StepTowards(const ZemMathPoint2D& point)
    {
        ZemOrvRouteSegment current;
        ORV_CHECK_CALL(RetrieveSegment(current), E_UNEXPECTED);
        // LocateAlong gives -1, 0 or 1, so one call moves the symbol by one segment at most. From
        // segment 2, a point beyond the end tries segment 3.
        const int next = current.GetID() + LocateAlong(current, point);
        if (next == current.GetID()) return S_OK;

        // Only a point beside another segment needs the others.
        const ZemIOrvRouteDescriptionAccess_var route = ForwardOr({}, this, &Access::GetRoute);
        ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        ZemOmxBaseArray<ZemOrvRouteSegment> segments;
        ORV_CHECK_CALL(route->GetSegments(segments), E_UNEXPECTED);
        // The position check covers both ends of the route, where the next number can be 0 or one
        // past the last. A point that is not beside the neighbour either leaves the symbol on its
        // present segment.
        const bool steps = segments.HasPosition(next) && LocateAlong(segments[next], point) == 0;
        // The number is stored only in the NumberedSegment mode; in the others the access answers
        // S_FALSE and changes nothing.
        return steps ? SetSegmentID(next) : S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolOnRoute, ZemIOrvSymbolOnRoute, CodeExtension, "OrvSymbolOnRoute");
