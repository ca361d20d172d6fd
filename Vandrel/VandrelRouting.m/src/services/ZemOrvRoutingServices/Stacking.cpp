#include "services/Stacking.h"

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
#include "routes/RouteEnd.h"
#include "support/Views.h"

namespace {

using Points = ZemListValZemMathPoint2D;
using Positioning = ZemOrvViewPositioningServices;

/// Between neighbouring slots, in the frame of the port.
constexpr double kSlotSpacing = 5;

/// Where the other end of each route is, whatever its own stacking.
HRESULT ReadFarPoints(const ZemBaseUnknown_var& point, const ZemListValZemBaseUnknown_var& routes, Points& farPoints)
{
    for (const ZemBaseUnknown_var& route : routes) {
        const RouteEnd farEnd =
            ZemOrvRoutingToolbox::IsExtremityA(point, route) ? RouteEnd::B(route) : RouteEnd::A(route);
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
    if (version < ZemIOrvVersion::kAutomaticRoutes)
        ORV_PASS_FAILURE(RecomputeRoutesAt(point->GetPort()));
    else
        RefreshOtherThanAutomatic(routes);

    // The move operator knows nothing of slots, so automatic routes are led to theirs here in any view.
    return RebuildRoutesInTurn(view, routes);
}
