// The mode of a route, and the polyline that it gives.

#include "ZemEOrvRouteDescriptionAccess.h"

#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioningObserver.h"
#include "ZemISpecObject.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemRegistration.h"
#include "services/EndGeometry.h"
#include "services/Polylines.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

namespace {

const ZemAttributeName kMode{"VisuMode"};
const ZemAttributeName kRepresentation{"visuRepresentation"};

/// Enough for the coordinates of most routes.
constexpr int kUsualCoordinateCount = 12;

void Append(ZemRawColldouble& coordinates, const ZemMathPoint2D& point)
{
    coordinates.Append(point.x);
    coordinates.Append(point.y);
}

} // namespace

OrvVisuMode ZemEOrvRouteDescriptionAccess::GetVisuMode() const
{
    const OrvAttribute mode{this, kMode};
    // A route with no stored mode counts as a way-point route. A stored number is not compared
    // with the known modes, so callers must be ready for an unknown one.
    return mode ? OrvVisuMode{mode.GetInteger()} : OrvVisuMode::WayPoints;
}

HRESULT ZemEOrvRouteDescriptionAccess::SetVisuMode(OrvVisuMode mode)
{
    // Must come before the new mode is written, because ClearFreePoints goes by the stored one.
    // From Free to Straight it would refuse once Straight was stored, and the points would remain.
    // A change to Free keeps the points, and so does leaving Automatic.
    if (mode != OrvVisuMode::Free && GetVisuMode() != OrvVisuMode::Automatic)
        ORV_CHECK_CALL(ClearFreePoints(), E_UNEXPECTED);
    ORV_PASS_FAILURE(OrvAttribute(this, kMode).SetInteger(static_cast<int>(mode)));
    ORV_CHECK_CALL(ApplyModification(), E_UNEXPECTED);
    return S_OK;
}

OrvVisuRepresentation ZemEOrvRouteDescriptionAccess::GetVisuRepresentation() const
{
    const OrvAttribute representation{this, kRepresentation};
    return representation ? OrvVisuRepresentation{representation.GetInteger()} : OrvVisuRepresentation::Polyline;
}

HRESULT ZemEOrvRouteDescriptionAccess::SetVisuRepresentation(OrvVisuRepresentation representation)
{
    ORV_PASS_FAILURE(OrvAttribute(this, kRepresentation).SetInteger(static_cast<int>(representation)));
    ORV_CHECK_CALL(ApplyModification(), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::GetPoints(ZemRawColldouble& coordinates)
{
    coordinates.RemoveAll();
    // Brings the mode and the ends up to date. The branches below go by the cached _mode, not by
    // the attribute.
    ORV_CHECK_CALL(UpdateCache(), E_UNEXPECTED);
    coordinates.Reserve(kUsualCoordinateCount);
    if (_mode == OrvVisuMode::WayPoints) return AppendLinkPoints(coordinates);
    // A mode that is none of the known ones gives an empty list and still S_OK.
    if (_mode != OrvVisuMode::Straight && !UsesFreePoints(_mode)) return S_OK;

    // The ends are kept in view coordinates and go in as they are; only the free points need the
    // frame. Two free points make 4 points, so 8 coordinates.
    Append(coordinates, _start.position);
    if (UsesFreePoints(_mode)) AppendFreePointsInView(coordinates);
    Append(coordinates, _end.position);
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::AppendLinkPoints(ZemRawColldouble& coordinates)
{
    float* computed = nullptr;
    int count = 0;
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::ComputeControlPoints(this, &_link, computed, count, {}), E_UNEXPECTED);
    // Takes over the computed array, so it is freed on return. Each of the count points has two
    // values in it, x and y.
    const std::unique_ptr<float[]> values{computed};
    for (int i = 0; i < 2 * count; ++i) coordinates.Append(values[i]);
    return S_OK;
}

void ZemEOrvRouteDescriptionAccess::AppendFreePointsInView(ZemRawColldouble& coordinates)
{
    const ZemListValZemMathPoint2D points = ReadFreePoints();
    // Spares reading the scale of the view when there is nothing to place.
    if (points.IsEmpty()) return;
    const ZemMathTransformation2D frame = KeptRouteFrame();
    for (const ZemMathPoint2D& point : points) Append(coordinates, frame * point);
}

HRESULT ZemEOrvRouteDescriptionAccess::GetSegments(ZemOmxBaseArray<ZemOrvRouteSegment>& segments)
{
    ZemListValZemMathPoint2D points;
    ORV_PASS_FAILURE(ReadPolyline(this, points));
    // Four points give the segments 1 to 3, and fewer than two points give none. The segments are
    // added to what the caller's array holds.
    for (int number = 1; number < points.Size(); ++number)
        segments.Append({points[number], points[number + 1], number});
    return S_OK;
}

int ZemEOrvRouteDescriptionAccess::GetNumberOfSegments()
{
    ZemRawColldouble coordinates;
    ORV_CHECK_CALL(GetPoints(coordinates), 0);
    // Eight coordinates make 4 points and so 3 segments.
    return coordinates.Size() / 2 - 1;
}

HRESULT ZemEOrvRouteDescriptionAccess::UpdateCache()
{
    if (!_isCacheStale) return S_OK;
    _mode = GetVisuMode();
    ZemMathVector2D startDirection;
    ZemMathVector2D endDirection;
    // The stale flag is cleared only after this, so a failed read leaves the cache stale and the
    // next call tries again.
    ORV_CHECK_CALL(ReadEnds(startDirection, endDirection), E_UNEXPECTED);
    // The kept frame is dropped together with the old ends, so the scale is read anew when it is
    // next needed.
    _frame.reset();
    _isCacheStale = false;
    ObserveViewPositioningOnce();

    // ReadEnds has already written the positions into the cache. The directions wait until here,
    // so a failed read leaves the former ones in place.
    _start.direction = startDirection;
    _end.direction = endDirection;
    return S_OK;
}

// Fills the cache with ends that the caller already has. The next UpdateCache then finds it fresh
// and reads nothing.
void ZemEOrvRouteDescriptionAccess::KeepEnds(const End& start, const End& end)
{
    _mode = GetVisuMode();
    _start = start;
    _end = end;
    _frame.reset();
    _isCacheStale = false;
    ObserveViewPositioningOnce();
}

void ZemEOrvRouteDescriptionAccess::ForgetEnds()
{
    // The old ends and the frame remain until UpdateCache or KeepEnds replaces them, so code that
    // uses them has to call UpdateCache first.
    _isCacheStale = true;
    if (const ZemISpecObject_var route = this) route->MarkChanged();
}

HRESULT ZemEOrvRouteDescriptionAccess::ReadEnds(ZemMathVector2D& startDirection, ZemMathVector2D& endDirection)
{
    const ZemIOrvRouteAccess_var route = this;
    ORV_CHECK_CALL(ReadEndOfPolyline(RouteEnd::A(route), _start.position, startDirection), E_UNEXPECTED);
    ORV_CHECK_CALL(ReadEndOfPolyline(RouteEnd::B(route), _end.position, endDirection), E_UNEXPECTED);
    return S_OK;
}

// Fills in the positions only. The directions of both ends and the cache are left alone.
HRESULT ZemEOrvRouteDescriptionAccess::RetrieveEndPositions(End& start, End& end) const
{
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::RetrieveRouteStartPosition(this, start.position), E_UNEXPECTED);
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::RetrieveRouteEndPosition(this, end.position), E_UNEXPECTED);
    return S_OK;
}

ZemMathTransformation2D ZemEOrvRouteDescriptionAccess::ComputeRouteFrame() const
{
    // Scales and does nothing else: at a scale of 2, the point (10, 5) comes to (20, 10). The
    // scale is read at each call, unlike in KeptRouteFrame.
    return {ZemMath2x2Matrix::Scaling(ViewScaleOf(this)), {}};
}

/// One that cannot be read is read again, and reported, each time.
ZemMathTransformation2D ZemEOrvRouteDescriptionAccess::KeptRouteFrame()
{
    // UpdateCache empties this when it refreshes a stale cache. GetPoints calls that first, so its
    // free points are not placed with a frame older than the cached ends.
    if (_frame) return *_frame;
    double scale = 1;
    const bool isRead = SUCCEEDED(ReadScaleOfView(ViewOf(this), scale));
    const ZemMathTransformation2D frame{ZemMath2x2Matrix::Scaling(scale), {}};
    if (isRead) _frame = frame;
    return frame;
}

int ZemEOrvRouteDescriptionAccess::GetViewVersion() const
{
    return VersionOfView(ViewOf(this));
}

bool ZemEOrvRouteDescriptionAccess::IsRuledByConstraints() const
{
    // Later versions count as well, whereas CheckSinglePointsAreEditable asks for one exact
    // version.
    return GetVisuMode() == OrvVisuMode::Automatic && GetViewVersion() >= ZemIOrvVersion::kAutomaticRoutes;
}

ZemEOrvRouteDescriptionAccess* ZemEOrvRouteDescriptionAccess::Of(const ZemBaseUnknown_var& route)
{
    // Looked up at the first call and kept for all later ones.
    static ZemMetaClass* const metaClass = ZemMetaClass::Named("ZemEOrvRouteDescriptionAccess");
    // The kind is tested before the extension is asked for, so null and objects other than routes
    // give a null pointer, which callers must test for.
    if (!route || !route.GetImpl()->IsAKindOf("OrvRoute")) return nullptr;
    return ZemRegistration::ExtensionOf<ZemEOrvRouteDescriptionAccess>(route.GetImpl(), metaClass);
}

// One class serves both interfaces, so it is registered for the route under each of them.
ZEM_REGISTER_TIE(ZemEOrvRouteDescriptionAccess, ZemIRekViewPositioningObserver, DataExtension, "OrvRoute");
ZEM_REGISTER_TIE(ZemEOrvRouteDescriptionAccess, ZemIOrvRouteDescriptionAccess, DataExtension, "OrvRoute");
