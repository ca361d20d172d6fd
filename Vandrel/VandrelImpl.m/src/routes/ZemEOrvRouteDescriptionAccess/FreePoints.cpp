// The inner points of automatic and free routes. They are never cached, so their edits need no memento.

#include "ZemEOrvRouteDescriptionAccess.h"

#include "ZemIOrvVersion.h"
#include "ZemOrvMathematicServices.h"
#include "ZemTamVisuEventsToolbox.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

namespace {

// Reals in pairs, x before y, in route coordinates. The scale of the view is applied only when the
// polyline is built.
const ZemAttributeName kFreePoints{"freepoints"};

/// Unlike the other operations, storing and clearing also go ahead in an unknown mode.
bool RefusesFreePoints(OrvVisuMode mode)
{
    return mode == OrvVisuMode::WayPoints || mode == OrvVisuMode::Straight;
}

} // namespace

ZemListValZemMathPoint2D ZemEOrvRouteDescriptionAccess::ReadFreePoints() const
{
    const OrvAttribute stored{this, kFreePoints};
    // A single value left at the end is ignored: 5 values make 2 points. Point 2 is read from
    // reals 3 and 4.
    const int count = stored.Size() / 2;
    ZemListValZemMathPoint2D points;
    points.Reserve(count);
    for (int point = 1; point <= count; ++point)
        points.Append({stored.GetReal(2 * point - 1), stored.GetReal(2 * point)});
    return points;
}

HRESULT ZemEOrvRouteDescriptionAccess::GetFreePoints(ZemListValZemMathPoint2D& points) const
{
    if (!UsesFreePoints(GetVisuMode())) return S_FALSE;
    // Added behind whatever the caller's list already holds.
    points.AppendAll(ReadFreePoints());
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::SetFreePoints(const ZemRawColldouble& coordinates)
{
    if (RefusesFreePoints(GetVisuMode())) return S_FALSE;
    // An empty list is refused here; having no free points is the business of ClearFreePoints.
    ORV_CHECK(!coordinates.IsEmpty() && AreFinite(coordinates) && FitInView(ComputeRouteFrame(), coordinates),
              E_UNEXPECTED);
    // The gaps are removed only once the new points are stored. No event is sent here;
    // UpdateFreePoints adds that.
    ORV_PASS_FAILURE(OrvAttribute(this, kFreePoints).SetReals(coordinates));
    return RemoveGaps();
}

HRESULT ZemEOrvRouteDescriptionAccess::UpdateFreePoints(const ZemListValZemMathPoint2D& points)
{
    if (!UsesFreePoints(GetVisuMode())) return S_FALSE;
    ZemRawColldouble coordinates;
    ZemOrvMathematicServices::GetZemListOfDouble(points, coordinates);
    ORV_CHECK_CALL(SetFreePoints(coordinates), E_UNEXPECTED);
    ORV_CHECK_CALL(ZemTamVisuEventsToolbox::DispatchModify(this), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::ClearFreePoints()
{
    if (RefusesFreePoints(GetVisuMode())) return S_FALSE;
    // Clears the attribute and nothing more. RemoveAllFreePoints adds the removal of gaps and the
    // event, while SetVisuMode uses the bare clearing on its way to another mode.
    return OrvAttribute{this, kFreePoints}.Unset();
}

/// S_OK for a free route, and for an automatic one of an old view; S_FALSE for a route without free points.
HRESULT ZemEOrvRouteDescriptionAccess::CheckSinglePointsAreEditable() const
{
    const OrvVisuMode mode = GetVisuMode();
    if (!UsesFreePoints(mode)) return S_FALSE;
    // The version must match exactly. An automatic route in a view of any other version fails
    // here, and is not just declined with S_FALSE.
    ORV_CHECK(mode == OrvVisuMode::Free || GetViewVersion() == ZemIOrvVersion::kHandEditedRoutes, E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::RemoveAllFreePoints()
{
    // Compared with S_OK because S_FALSE is a success code too, and a test with SUCCEEDED would
    // let it through.
    if (const HRESULT editable = CheckSinglePointsAreEditable(); editable != S_OK) return editable;
    ORV_CHECK_CALL(ClearFreePoints(), E_UNEXPECTED);
    ORV_PASS_FAILURE(RemoveGaps());
    ORV_CHECK_CALL(ZemTamVisuEventsToolbox::DispatchModify(this), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::GetFreePoint(int index, ZemMathPoint2D& point) const
{
    if (const HRESULT editable = CheckSinglePointsAreEditable(); editable != S_OK) return editable;
    const ZemListValZemMathPoint2D points = ReadFreePoints();
    ORV_CHECK(points.HasPosition(index), E_UNEXPECTED);
    point = points[index];
    return S_OK;
}

// Does not ask for the version of the view, as GetFreePoint and RemoveFreePoint do. The constraint
// manager relies on this when it shifts a segment of an automatic route.
HRESULT ZemEOrvRouteDescriptionAccess::ReplaceFreePoint(int index, const ZemMathPoint2D& point)
{
    if (!UsesFreePoints(GetVisuMode())) return S_FALSE;
    ZemListValZemMathPoint2D points = ReadFreePoints();
    ORV_CHECK(points.HasPosition(index), E_UNEXPECTED);
    // This changes a copy. The route changes only when UpdateFreePoints stores the whole list,
    // after testing all its points against the view.
    points[index] = point;
    return UpdateFreePoints(points);
}

HRESULT ZemEOrvRouteDescriptionAccess::InsertFreePoint(int index, const ZemMathPoint2D& point)
{
    if (!UsesFreePoints(GetVisuMode())) return S_FALSE;
    ZemListValZemMathPoint2D points = ReadFreePoints();
    // With 3 points, the indexes 1 to 4 are accepted, and 4 puts the new point last. A route with
    // no free points yet takes 1.
    ORV_CHECK(index >= 1 && index <= points.Size() + 1, E_UNEXPECTED);
    points.InsertAt(index, point);
    return UpdateFreePoints(points);
}

HRESULT ZemEOrvRouteDescriptionAccess::RemoveFreePoint(int index)
{
    if (const HRESULT editable = CheckSinglePointsAreEditable(); editable != S_OK) return editable;
    ZemListValZemMathPoint2D points = ReadFreePoints();
    ORV_CHECK(points.HasPosition(index), E_UNEXPECTED);
    points.RemovePosition(index);
    // UpdateFreePoints would fail on an empty list, so taking away the last point goes by way of
    // clearing.
    return points.IsEmpty() ? RemoveAllFreePoints() : UpdateFreePoints(points);
}

HRESULT ZemEOrvRouteDescriptionAccess::ResetPoints()
{
    // The free points go first. If that fails, as for an automatic route in a view without the
    // hand-edited version, the check points stay.
    ORV_CHECK_CALL(RemoveAllFreePoints(), E_UNEXPECTED);
    ORV_CHECK_CALL(ClearCheckPoints(), E_UNEXPECTED);
    return S_OK;
}
