// Routing a route afresh.

#include "ZemEOrvRouteDescriptionAccess.h"

#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemOrvAutomaticRouting.h"
#include "ZemOrvRoutingToolbox.h"
#include "building/Rebuilding.h"
#include "support/Forwarding.h"
#include "support/Switches.h"
#include "support/Views.h"

HRESULT ZemEOrvRouteDescriptionAccess::ComputeRoute()
{
    // Constraints come first, whatever the mode is: such a route is rebuilt, and the free points
    // are not touched here.
    if (IsRuledByConstraints()) return RebuildWithoutConstraints();
    if (!UsesFreePoints(GetVisuMode()) || !OrvSwitches::kAutoRouting) return S_OK;

    // The old free points go before the new path is found, so a path without corners needs no
    // further write.
    ORV_CHECK_CALL(RemoveAllFreePoints(), E_UNEXPECTED);
    ZemListValZemMathPoint2D path;
    ORV_CHECK_CALL(RouteBetweenEnds(path), E_UNEXPECTED);

    const double scale = ViewScaleOf(this);
    ZemListValZemMathPoint2D corners;
    // The first and last points of the path are the ends, which are not stored as free points. A
    // path of four points keeps points 2 and 3. Division by the view's scale undoes it for
    // storage: at scale 2, (10, 4) is stored as (5, 2).
    for (int i = 2; i < path.Size(); ++i) corners.Append(path[i] / scale);
    return corners.IsEmpty() ? S_OK : UpdateFreePoints(corners);
}

HRESULT ZemEOrvRouteDescriptionAccess::RebuildWithoutConstraints()
{
    // The constraints have to be gone before the rebuild; if they cannot be removed, the failure
    // is returned and nothing is rebuilt.
    ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvRouteConstraintManager::RemoveAllConstraints));
    return RebuildRouteInView(ViewOf(this), this);
}

/// The router's path from end A to end B, with no regard for anything else in the view.
HRESULT ZemEOrvRouteDescriptionAccess::RouteBetweenEnds(ZemListValZemMathPoint2D& points) const
{
    // Read afresh into local ends, since this method is const and leaves the cached ends alone.
    End start;
    End end;
    ORV_PASS_FAILURE(RetrieveEndPositions(start, end));
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::RetrieveRouteStartOrientation(this, start.direction), E_UNEXPECTED);
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::RetrieveRouteEndOrientation(this, end.direction), E_UNEXPECTED);

    // Width and clearances belong to the view, so a route in no view fails here.
    const ZemIOrvViewRoutingProperties_var properties = ViewOf(this);
    ORV_CHECK_HANDLE(properties, E_UNEXPECTED);
    double width = 0;
    double startClearance = 0;
    double endClearance = 0;
    ORV_CHECK_CALL(properties->GetRouteWidth(width), E_UNEXPECTED);
    ORV_CHECK_CALL(properties->GetStartClearance(startClearance), E_UNEXPECTED);
    ORV_CHECK_CALL(properties->GetEndClearance(endClearance), E_UNEXPECTED);

    ZemOrvAutomaticRouting router;
    int route = 1;
    int status = 0;
    // The router works in this order: inputs, computation, then the path of the `route` that the
    // computation was given.
    ORV_CHECK_CALL(router.AutoSetInputParameters(start.position, start.direction, end.position, end.direction, {}, {},
                                                 startClearance, endClearance, width),
                   E_UNEXPECTED);
    ORV_CHECK_CALL(router.AutoComputeRoute(route, status), E_UNEXPECTED);
    return router.AutoGetRoute(route, 0, points);
}
