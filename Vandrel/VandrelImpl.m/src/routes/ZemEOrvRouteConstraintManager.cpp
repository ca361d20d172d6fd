/*
 * Changes the constraints of a route and looks after its path and events where an edit needs it.
 * Adding goes through the constraint factory and then rebuilds the route. Moving gives the
 * constraint its new line and shifts the free points of its segment directly. Plain removals and
 * queries are passed to the manager access, and the conditional removals first read constraints
 * and segments, then remove one by one.
 */
#include "ZemIModelEvents.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "building/ConstraintLines.h"
#include "building/Rebuilding.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

using Constraint = ZemIOrvRouteVectorConstraint;

/// Only an inner segment has a free point at both ends, and only in a mode with free points; any other stays.
void ShiftSegment(ZemIOrvRouteDescriptionAccess& route, int segment, const ZemMathVector2D& shift)
{
    ZemListValZemMathPoint2D freePoints;
    route.GetFreePoints(freePoints);
    // The start of the route comes before the free points, so segment s joins free points s - 1
    // and s. With 4 free points there are 5 segments: 2 to 4 can shift, while 1 and 5 touch the
    // ends of the route.
    if (segment < 2 || segment > freePoints.Size()) return;
    // Both new places come from the list read above, so the update made by the first replacement
    // has no effect on the second.
    for (const int corner : {segment - 1, segment}) route.ReplaceFreePoint(corner, freePoints[corner] + shift);
}

} // namespace

/// Edits the constraints of a route together with its path; the bare list is the manager access's.
class ZemEOrvRouteConstraintManager final : public ZemIOrvRouteConstraintManager {
    using Access = ZemIOrvRouteConstraintManagerAccess;

public:
    HRESULT AddConstraint(const ZemMathPoint2D& origin, const ZemMathVector2D& direction, int index) override
    {
        const ZemBaseUnknown_var view = ViewOf(this);
        ORV_PASS_FAILURE(CheckTakesAutomaticRoutes(view));
        ORV_CHECK(FitsInView(FrameOfMembersInView(view), origin) && IsFinite(direction), E_UNEXPECTED);
        // The factory makes the constraint and lists it. The rebuild waits for that to succeed, so
        // it finds the new constraint in the list.
        const ZemIOrvRouteConstraintFactory_var factory = this;
        ORV_CHECK_HANDLE(factory && factory->CreateVectorConstraint(origin, direction, index), E_UNEXPECTED);
        return RebuildRouteInView(view, this);
    }

    HRESULT MoveConstrainedSegment(const ZemBaseUnknown_var& constraint, const ZemMathPoint2D& point) override
    {
        ORV_PASS_FAILURE(CheckTakesAutomaticRoutes(ViewOf(this)));
        const ZemIOrvRouteDescriptionAccess_var description = this;
        const ZemHandle<Constraint> moved = constraint;
        ORV_CHECK_HANDLE(description && moved, E_UNEXPECTED);
        // Another route's constraint would shift this route's segment of its number and leave its own route untold.
        ORV_CHECK(IsListed(moved), E_UNEXPECTED);
        ORV_CHECK(FitsInView(FrameOfMembersInView(ViewOf(this)), point), E_UNEXPECTED);

        ConstraintLine line;
        moved->GetAssociatedSegment(line.segment);
        // The old origin must be read before SetVector replaces it, because the shift is measured
        // from it. The direction stays the same.
        moved->GetVector(line.origin, line.direction);
        ORV_CHECK_CALL(moved->SetVector(point, line.direction), E_UNEXPECTED);
        // Only the part of the drag across the segment counts: with origin (0, 0), direction (1,
        // 0) and point (5, 3) the shift is (0, 3). The sign of the normal does not matter, as it
        // enters the product twice. If the normal comes out as zero, the free points stay.
        const ZemMathVector2D across = LeftNormal(line.direction).Normalized();
        if (across != ZemMathVector2D{})
            ShiftSegment(*description, line.segment, Dot(point - line.origin, across) * across);

        // These come last, so whoever they reach finds the constraint and the free points already
        // moved. They are sent even when no free point was shifted.
        ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(this);
        ZemDispatch(ZemModify{this});
        return S_OK;
    }

    // Takes the constraint off the list only. The free points stay, and no rebuild follows as it
    // does in AddConstraint.
    HRESULT RemoveConstraint(const ZemBaseUnknown_var& constraint) override
    {
        return ForwardChecked(this, &Access::RemoveConstraint, constraint);
    }

    HRESULT RemoveAllConstraints() override { return ForwardChecked(this, &Access::RemoveAllConstraints); }

    HRESULT RemoveInvalidConstraints() override
    {
        // On a route of 5 segments, constraints on 1 and 5 go too, because those segments are
        // fixed to the ends of the route; 2 to 4 keep theirs.
        return RemoveWhere([](int segment, int lastSegment) {
            return segment == Constraint::kCrossedSegment || segment == Constraint::kNoSegment || segment == 1 ||
                   segment == lastSegment;
        });
    }

    HRESULT RemoveUnassociatedConstraints() override
    {
        return RemoveWhere([](int segment, int) { return segment == Constraint::kNoSegment; });
    }

    HRESULT GetConstraintIndex(const ZemBaseUnknown_var& constraint, int& index) override
    {
        return ForwardChecked(this, &Access::GetConstraintIndex, constraint, index);
    }

    HRESULT GetConstraint(int index, ZemIOrvRouteVectorConstraint_var& constraint) override
    {
        ORV_CHECK(index > 0, E_UNEXPECTED);
        return ForwardChecked(this, &Access::GetConstraint, index, constraint);
    }

    HRESULT GetConstraints(ZemListValZemBaseUnknown_var& constraints) override
    {
        return ForwardChecked(this, &Access::GetConstraints, constraints);
    }

private:
    bool IsListed(const ZemBaseUnknown_var& constraint)
    {
        int index = 0;
        // GetConstraintIndex also succeeds for a constraint that is not in the list, so the index
        // has to be tested as well.
        return SUCCEEDED(GetConstraintIndex(constraint, index)) && index > 0;
    }

    /// A constraint that cannot be read or removed is only reported.
    HRESULT RemoveWhere(bool (*isUnwanted)(int segment, int lastSegment))
    {
        // The loop runs over this separate list, so removing constraints from the route does not
        // disturb it.
        ZemList<ZemHandle<Constraint>> constraints;
        ORV_PASS_FAILURE(ReadConstraints(this, constraints));
        // With no constraints there is nothing to judge, and the polyline need not be computed.
        if (constraints.IsEmpty()) return S_OK;
        const ZemIOrvRouteDescriptionAccess_var description = this;
        ORV_CHECK_HANDLE(description, E_UNEXPECTED);
        ZemOmxBaseArray<ZemOrvRouteSegment> segments;
        // Read once, before the first removal. Segments are numbered from 1, so the size of this
        // array is also the number of the last segment.
        ORV_CHECK_CALL(description->GetSegments(segments), E_UNEXPECTED);

        for (const ZemHandle<Constraint>& constraint : constraints) {
            int segment = 0;
            if (FAILED(constraint->GetAssociatedSegment(segment)))
                ORV_REPORT_FALSE("");
            else if (isUnwanted(segment, segments.Size()))
                RemoveConstraint(constraint);
        }
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteConstraintManager, ZemIOrvRouteConstraintManager, DataExtension, "OrvRoute");
