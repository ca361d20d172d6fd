#include "ports/Stacking.h"

#include "ZemIOrvExtremity.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemIOrvVersion.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvViewPositioningServices.h"
#include "building/Rebuilding.h"
#include "moving/SingleMove.h"
#include "ports/Connections.h"
#include "services/EndGeometry.h"
#include "services/Polylines.h"
#include "support/Views.h"

#include <unordered_map>

namespace {

using Points = ZemListValZemMathPoint2D;
using Positioning = ZemOrvViewPositioningServices;

/// Between neighbouring slots, in the frame of the port.
constexpr double kSlotSpacing = 5;

/// Whether each route ends at the point by its start, as `ZemOrvRoutingToolbox::IsExtremityA` tells: a route with both
/// ends there goes by the last of them listed. Read in one pass, where asking route by route reads the list each time.
std::unordered_map<const ZemBaseUnknown*, bool> ReadStartsAt(const ZemIOrvConnectionPointAccess_var& point)
{
    ZemListValZemBaseUnknown_var components;
    point->GetConnectedComponents(components);
    std::unordered_map<const ZemBaseUnknown*, bool> startsHere;
    for (const ZemIOrvExtremity_var end : components) {
        if (!end) continue;
        const ZemBaseUnknown_var route = end->GetRoute();
        if (route) startsHere[route.GetImpl()] = RouteEnd::A(route).GetFeature() == end;
    }
    return startsHere;
}

/// Where the other end of each route is, whatever its own stacking.
HRESULT ReadFarPoints(const ZemIOrvConnectionPointAccess_var& point, const ZemListValZemBaseUnknown_var& routes,
                      Points& farPoints)
{
    const std::unordered_map<const ZemBaseUnknown*, bool> startsHere = ReadStartsAt(point);
    for (const ZemBaseUnknown_var& route : routes) {
        const auto startHere = startsHere.find(route.GetImpl());
        const bool isStart = startHere != startsHere.end() && startHere->second;
        const RouteEnd farEnd = isStart ? RouteEnd::B(route) : RouteEnd::A(route);
        ZemBaseUnknown_var farPoint = farEnd.GetConnectionPoint();
        if (!farPoint) farPoint = farEnd.GetFeature();
        ZemMathPoint2D position;
        ORV_CHECK_CALL(Positioning::RetrievePositionInView(farPoint, position), E_UNEXPECTED);
        farPoints.Append(position);
    }
    return S_OK;
}

/// The slots are laid out in the view, where the far points are, and stored as offsets in the frame of the port.
HRESULT StoreSlots(const ZemIOrvConnectionPointAccess_var& point, const Points& farPoints)
{
    ZemMathPoint2D origin;
    ORV_CHECK_CALL(Positioning::RetrievePositionInView(point, origin), E_UNEXPECTED);
    ZemMathTransformation2D toView;
    ORV_CHECK_CALL(Positioning::RetrieveObjectMatrixInView(point, toView), E_UNEXPECTED);
    const ZemIOrvStackingManagerAccess_var stacking = point;
    double distance = 0;
    stacking->GetStackingDistance(distance);
    const ZemMathVector2D ahead = StackingDirectionOf(point);

    Points slots;
    ZemOrvRoutingToolbox::ComputeStackingValues(origin, toView * ahead, distance, kSlotSpacing, StackingModeOf(point),
                                                farPoints, slots);
    const ZemMathTransformation2D fromView = toView.Inverse();
    stacking->RemoveAllStackingPointsDistances();
    for (const ZemMathPoint2D& slot : slots)
        stacking->AddStackingPointDistance(Dot((fromView * slot).AsVector(), LeftNormal(ahead)));
    return S_OK;
}

void RefreshOtherThanAutomatic(const ZemListValZemBaseUnknown_var& routes)
{
    for (const ZemIOrvRouteDescriptionAccess_var route : routes)
        if (route && route->GetVisuMode() != OrvVisuMode::Automatic) route->ApplyModification();
}

/// Slides the corner next to a stacked end along its other segment, if that runs across, until it is ahead of the slot.
HRESULT AlignCornerWithSlot(const ZemIOrvRouteDescriptionAccess_var& route, bool isAtStart)
{
    Points path;
    ORV_PASS_FAILURE(ReadPolyline(route, path));
    ZemMathVector2D ahead;
    ORV_PASS_FAILURE(ReadDirectionInView(isAtStart ? RouteEnd::A(route) : RouteEnd::B(route), ahead));
    const int cornerCount = path.Size() - 2;
    if (!isAtStart) std::ranges::reverse(path);

    const ZemMathVector2D across = LeftNormal(ahead.Normalized());
    if (!across.IsParallel(path[3] - path[2])) return S_FALSE;
    const ZemMathPoint2D corner = path[2] + Dot(path[1] - path[2], across) * across;
    ORV_CHECK_CALL(route->ReplaceFreePoint(isAtStart ? 1 : cornerCount, corner / ViewScaleOf(route)), E_UNEXPECTED);
    return S_OK;
}

/// Leads automatic routes that may have been shaped by hand to their slots. Only one without a corner is routed afresh.
HRESULT LeadToSlots(const ZemBaseUnknown_var& view, const ZemBaseUnknown_var& point,
                    const ZemListValZemBaseUnknown_var& routes)
{
    ZemListValZemBaseUnknown_var straight;
    for (const ZemIOrvRouteDescriptionAccess_var route : AutomaticRoutesAmong(routes)) {
        ORV_CHECK_CALL(route->ApplyModification(), E_UNEXPECTED);
        if (route->GetNumberOfSegments() > 1)
            ORV_PASS_FAILURE(AlignCornerWithSlot(route, ZemOrvRoutingToolbox::IsExtremityA(point, route)));
        else
            straight.Append(route);
    }
    return RebuildRoutesInTurn(view, straight);
}

/// A route that an old view holds is led to its slot at a stack of a view of the current version too, as at a stack of
/// its own view: it keeps the shape given it by hand, unless it has no corner, and is then routed afresh in its view.
HRESULT LeadRoutesOfOldViewsToSlots(const ZemBaseUnknown_var& point, const ZemListValZemBaseUnknown_var& routes)
{
    for (const ZemBaseUnknown_var& route : AutomaticRoutesAmong(routes))
        if (IsInOldView(route)) ORV_PASS_FAILURE(LeadToSlots(ViewOf(route), point, {route}));
    return S_OK;
}

/// The move operator knows nothing of slots. It reshapes a route that leaves its slot at a slant, and leads each route
/// that it reshapes to the port itself; so the routes are led to their slots both before and after it.
HRESULT RecomputeInOldView(const ZemBaseUnknown_var& view, const ZemIOrvConnectionPointAccess_var& point,
                           const ZemListValZemBaseUnknown_var& routes)
{
    ORV_PASS_FAILURE(LeadToSlots(view, point, routes));
    ORV_PASS_FAILURE(RecomputeRoutesAt(point->GetPort()));
    return LeadToSlots(view, point, routes);
}

} // namespace

HRESULT ZemOrvRoutingServices::BuildStacking(const ZemBaseUnknown_var& connectionPoint)
{
    const ZemIOrvConnectionPointAccess_var point = connectionPoint;
    ORV_CHECK_HANDLE(point && ZemIOrvStackingManagerAccess_var{point}, E_UNEXPECTED);
    if (StackingModeOf(point) == NotStacked) return S_FALSE;
    const ZemBaseUnknown_var view = ViewOf(point);
    ORV_CHECK_HANDLE(ZemIOrvViewRoutingProperties_var{view}, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var routes;
    ORV_PASS_FAILURE(CollectRoutes(point, routes));
    if (routes.IsEmpty()) return S_FALSE;

    Points farPoints;
    ORV_PASS_FAILURE(ReadFarPoints(point, routes, farPoints));
    ORV_PASS_FAILURE(StoreSlots(point, farPoints));

    int version = 0;
    ORV_PASS_FAILURE(ReadVersionOfView(view, version));
    if (version < ZemIOrvVersion::kAutomaticRoutes) return RecomputeInOldView(view, point, routes);
    RefreshOtherThanAutomatic(routes);
    ORV_PASS_FAILURE(LeadRoutesOfOldViewsToSlots(point, routes));
    return RebuildRoutesInTurn(view, routes);
}
