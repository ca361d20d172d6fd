// Dragged segments: check points on a way-point route, vector constraints on an automatic one.

#include "ZemEOrvRouteDescriptionAccess.h"

#include "ZemIOrvRouteConstraintManager.h"
#include "ZemMathLine2D.h"
#include "ZemOrvRoutingToolbox.h"
#include "routes/RouteMementos.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

#include <limits>

namespace {

// A flat list of reals, three for each check point: handle, x and y. The places are in route
// coordinates, before the scale of the view is applied.
const ZemAttributeName kCheckPoints{"checkpoints"};

/// Where a handle of the link path was dragged to. It is stored as three reals.
struct CheckPoint {
    // A double because it is stored among reals; DragHandle turns it into an int.
    double handle;
    ZemMathPoint2D position;
};

using CheckPoints = std::vector<CheckPoint>;

/// An incomplete last one is left out.
CheckPoints ReadCheckPoints(const ZemBaseUnknown* route)
{
    const ZemRawColldouble values = OrvAttribute{route, kCheckPoints}.GetReals();
    CheckPoints checkPoints;
    // The list counts from 1. Seven values give two check points, from 1 to 3 and from 4 to 6, and
    // the seventh value is dropped.
    for (int i = 1; i + 2 <= values.Size(); i += 3) checkPoints.push_back({values[i], {values[i + 1], values[i + 2]}});
    return checkPoints;
}

HRESULT WriteCheckPoints(const ZemBaseUnknown* route, const CheckPoints& checkPoints)
{
    ZemRawColldouble values;
    for (const auto& [handle, position] : checkPoints) values.AppendAll({handle, position.x, position.y});
    return OrvAttribute{route, kCheckPoints}.SetReals(values);
}

/// Whether the view can take the places of check points that are given as they are stored.
bool CheckPointsFitInView(const ZemRawColldouble& values, const ZemMathTransformation2D& routeFrame)
{
    // Steps as ReadCheckPoints does, so one or two values left over at the end are not tested
    // here.
    for (int i = 1; i + 2 <= values.Size(); i += 3)
        if (!FitsInView(routeFrame, {values[i + 1], values[i + 2]})) return false;
    return true;
}

/// Replaces what there is for the same handle.
void Enter(CheckPoints& checkPoints, const CheckPoint& entered)
{
    const auto hasSameHandle = [&](const CheckPoint& other) { return other.handle == entered.handle; };
    // A new handle is added and then replaced by itself, which changes nothing. For a known
    // handle, every entry that has it takes the new place, and the order stays.
    if (std::ranges::none_of(checkPoints, hasSameHandle)) checkPoints.push_back(entered);
    std::ranges::replace_if(checkPoints, hasSameHandle, entered);
}

void DragHandle(ZemOrvWayPointLinkRep& link, const CheckPoint& checkPoint, const ZemMathTransformation2D& frame)
{
    // The link works in view coordinates: at a view scale of 2, the stored place (3, 4) becomes
    // (6, 8).
    const ZemMathPoint2D inView = frame * checkPoint.position;
    // Casting a double beyond the range of int is undefined, so such a handle is not moved. One
    // can be stored, since SetCheckPointValues asks of a handle only that it is finite.
    if (std::abs(checkPoint.handle) <= std::numeric_limits<int>::max())
        link.MoveHandle(static_cast<int>(checkPoint.handle), static_cast<float>(inView.x),
                        static_cast<float>(inView.y));
    link.ResetState();
}

} // namespace

HRESULT ZemEOrvRouteDescriptionAccess::SetCheckPoint(int segment, double x, double y)
{
    const ZemMathPoint2D point{x, y};
    ORV_CHECK(FitsInView(ComputeRouteFrame(), point), E_UNEXPECTED);
    // Recorded before either branch below changes the link, the attribute or the constraints.
    ORV_PASS_FAILURE(RecordDescriptionMemento(this));
    if (GetVisuMode() == OrvVisuMode::WayPoints) return StoreCheckPoint(segment, point);
    // S_FALSE says that no segment was moved. That is the answer for straight and free routes, and
    // for automatic ones in a view of too low a version.
    return IsRuledByConstraints() ? ConstrainSegment(segment, point) : S_FALSE;
}

// Turns the segment into its handle: 2 becomes 3, 3 becomes 5, while 0 and 1 stay. The product is
// taken in doubles, so a large segment number cannot overflow an int.
HRESULT ZemEOrvRouteDescriptionAccess::StoreCheckPoint(int segment, const ZemMathPoint2D& point)
{
    // The middles of the inner segments are the odd handles.
    const CheckPoint checkPoint{segment > 1 ? 2.0 * segment - 1 : segment, point};
    DragHandle(_link, checkPoint, ComputeRouteFrame());

    CheckPoints checkPoints = ReadCheckPoints(this);
    Enter(checkPoints, checkPoint);
    ORV_PASS_FAILURE(WriteCheckPoints(this, checkPoints));
    // Comes after the store, so whatever it sets off finds the new check point in the attribute.
    ORV_CHECK_CALL(ApplyModification(), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::ConstrainSegment(int innerSegment, const ZemMathPoint2D& point)
{
    ZemOmxBaseArray<ZemOrvRouteSegment> segments;
    ORV_CHECK_CALL(GetSegments(segments), E_UNEXPECTED);
    // The given number counts from 0 and the array from 1. With 5 segments, 0 to 4 are accepted,
    // and 2 means the third segment.
    ORV_CHECK(innerSegment >= 0 && innerSegment < segments.Size(), E_UNEXPECTED);
    const ZemOrvRouteSegment& segment = segments[innerSegment + 1];
    ZemMathLine2D line;
    ORV_CHECK_CALL(line.Set(segment.GetStartPoint(), segment.GetEndPoint()), E_UNEXPECTED);

    using Manager = ZemIOrvRouteConstraintManager;
    ZemIOrvRouteVectorConstraint_var constraint;
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::GetAssociatedConstraint(this, segment, constraint), E_UNEXPECTED);
    // A segment that already has a constraint gets that one moved. Otherwise a new one is added,
    // which keeps the direction of the segment and runs through the dragged point.
    if (constraint) return ForwardChecked(this, &Manager::MoveConstrainedSegment, constraint, point);

    int index = 0;
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::GetIDForNewConstraint(this, segment, index), E_UNEXPECTED);
    return ForwardChecked(this, &Manager::AddConstraint, point, line.GetDirection(), index);
}

void ZemEOrvRouteDescriptionAccess::LoadCheckPointsInLink()
{
    const CheckPoints checkPoints = ReadCheckPoints(this);
    // The link gets one way point for each complete check point before any handle is dragged.
    _link.SetNbWayPoints(static_cast<int>(checkPoints.size()));
    for (const CheckPoint& checkPoint : checkPoints) DragHandle(_link, checkPoint, ComputeRouteFrame());
}

HRESULT ZemEOrvRouteDescriptionAccess::GetCheckPointValues(ZemRawColldouble& values) const
{
    // In any other mode the caller's list stays as it was, and S_FALSE says so.
    if (GetVisuMode() != OrvVisuMode::WayPoints) return S_FALSE;
    values = OrvAttribute{this, kCheckPoints}.GetReals();
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::SetCheckPointValues(const ZemRawColldouble& values)
{
    if (GetVisuMode() != OrvVisuMode::WayPoints) return S_FALSE;
    // The finite test also covers the handles and an incomplete last check point, which the view
    // test does not look at.
    ORV_CHECK(AreFinite(values) && CheckPointsFitInView(values, ComputeRouteFrame()), E_UNEXPECTED);
    // Only the attribute is written. Unlike StoreCheckPoint, this neither moves the link nor calls
    // ApplyModification.
    return OrvAttribute{this, kCheckPoints}.SetReals(values);
}

/// The handle of an incomplete last check point is answered too: it is stored, though nothing drags it.
HRESULT ZemEOrvRouteDescriptionAccess::GetCheckPointSegments(ZemRawColldouble& handles) const
{
    handles.RemoveAll();
    const ZemRawColldouble values = OrvAttribute{this, kCheckPoints}.GetReals();
    // Seven values give three handles, from positions 1, 4 and 7, where ReadCheckPoints gives two
    // check points.
    for (int i = 1; i <= values.Size(); i += 3) handles.Append(values[i]);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::ClearCheckPoints()
{
    // Done in every mode. If the attribute cannot be cleared, the link keeps its way points too,
    // so the two stay in step.
    ORV_PASS_FAILURE(OrvAttribute(this, kCheckPoints).Unset());
    _link.SetNbWayPoints(0);
    ORV_CHECK_CALL(ApplyModification(), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::GetLinkHandlePosition(int handle, double& x, double& y) const
{
    // The link writes floats, so the caller's doubles go through this copy and come back rounded
    // to float.
    OrvLinkPoint position{static_cast<float>(x), static_cast<float>(y)};
    _link.GetHandlePosition(handle, position.x, position.y);
    x = position.x;
    y = position.y;
    return S_OK;
}
