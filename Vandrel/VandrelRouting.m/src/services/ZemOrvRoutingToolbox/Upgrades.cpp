/*
 * Turns the hand-edited routes of a view into automatic ones, either held in their present shape
 * by constraints or free to take a new course. Both ways read the routes first, which also checks
 * the version of the view, then build the context, switch the routes to automatic and rebuild them
 * one after the other. The version written to the view keeps a later call from upgrading it again.
 */
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingToolbox.h"
#include "building/ConstraintLines.h"
#include "building/Rebuilding.h"
#include "support/Views.h"

namespace {

using Routes = ZemList<ZemIOrvRouteDescriptionAccess_var>;

/// The routes with free points of a view that is still to be upgraded.
HRESULT ReadRoutesToUpgrade(const ZemBaseUnknown_var& view, Routes& routes)
{
    int version = 0;
    ORV_PASS_FAILURE(ReadVersionOfView(view, version));
    // Any other version is reported and ends the upgrade before a route is touched.
    ORV_CHECK_OR(version == ZemIOrvVersion::kHandEditedRoutes, ORV_REPORT_FALSE("view has already been upgraded"),
                 E_UNEXPECTED);
    ZemListValZemBaseUnknown_var all;
    ORV_PASS_FAILURE(ReadRoutesOfView(view, all));

    for (const ZemIOrvRouteDescriptionAccess_var route : all) {
        // An object without the route interface is reported and passed over; it does not fail the
        // upgrade. Routes in other modes are left out silently.
        if (!route)
            ORV_REPORT_NULL_HANDLE();
        else if (route->GetVisuMode() == OrvVisuMode::Automatic || route->GetVisuMode() == OrvVisuMode::Free)
            routes.Append(route);
    }
    return S_OK;
}

HRESULT MarkAsUpgraded(const ZemIOrvVersion_var& view)
{
    ORV_CHECK_CALL(view->SetVersion(ZemIOrvVersion::kAutomaticRoutes), E_UNEXPECTED);
    return S_OK;
}

/// Makes a route automatic, with constraints that hold its present shape.
HRESULT ConstrainToPresentShape(const ZemIOrvRouteDescriptionAccess_var& route, double viewScale)
{
    ZemListValZemMathPoint2D origins;
    ZemListValZemMathVector2D directions;
    // The shape is read before the mode changes, while the route still has its old course.
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::GetExplicitConstraints(route, origins, directions), E_UNEXPECTED);
    ConstraintLines lines;
    // Only segments along an axis become constraints; slanting ones are dropped. Dividing by the
    // scale takes the origin out of view units: at scale 0.5, (10, 4) becomes (20, 8).
    for (int inner = 1; inner <= origins.Size(); ++inner)
        if (IsAlongAxis(directions[inner])) lines.Append({origins[inner] / viewScale, directions[inner]});

    route->SetVisuMode(OrvVisuMode::Automatic);
    return AppendConstraints(route, lines);
}

HRESULT RebuildAndAvoid(ZemOrvRouteModelBuilderFacade& facade, const ZemBaseUnknown_var& route)
{
    // The result is kept because a success code other than S_OK must still reach the caller. The
    // route enters the context only once its rebuild has succeeded, so with its new course.
    const HRESULT rebuilt = RebuildRoute(facade, route);
    ORV_PASS_FAILURE(rebuilt);
    ORV_PASS_FAILURE(facade.AddRouteInContext(route));
    return rebuilt;
}

} // namespace

HRESULT ZemOrvRoutingToolbox::UpgradeToAutomaticRoutesWithConstraints(const ZemBaseUnknown_var& view)
{
    Routes routes;
    ORV_PASS_FAILURE(ReadRoutesToUpgrade(view, routes));
    ZemOrvRouteModelBuilderFacade facade{view};
    ORV_PASS_FAILURE(InitContextOfView(facade, view));
    ORV_PASS_FAILURE(MarkAsUpgraded(view));

    const double viewScale = ScaleOfView(view);
    HRESULT outcome = S_OK;
    for (const ZemIOrvRouteDescriptionAccess_var& route : routes) {
        ORV_PASS_FAILURE(ConstrainToPresentShape(route, viewScale));
        // Keeps the worst result so far, so a later S_OK does not hide an earlier warning. A
        // failure stops the loop.
        outcome = Worse(outcome, RebuildAndAvoid(facade, route));
        ORV_PASS_FAILURE(outcome);
    }
    return outcome;
}

HRESULT ZemOrvRoutingToolbox::UpgradeToFullAutomaticRoutes(const ZemBaseUnknown_var& view)
{
    Routes routes;
    ORV_PASS_FAILURE(ReadRoutesToUpgrade(view, routes));
    if (routes.IsEmpty()) return S_OK;
    ZemOrvRouteModelBuilderFacade facade{view};
    ORV_PASS_FAILURE(InitContextOfView(facade, view));

    // All routes are switched before the first is rebuilt. One that is automatic already loses its
    // free points instead.
    for (const ZemIOrvRouteDescriptionAccess_var& route : routes) {
        if (route->GetVisuMode() == OrvVisuMode::Automatic)
            ORV_CHECK_CALL(route->RemoveAllFreePoints(), E_UNEXPECTED);
        else
            route->SetVisuMode(OrvVisuMode::Automatic);
    }
    HRESULT outcome = S_OK;
    for (const ZemIOrvRouteDescriptionAccess_var& route : routes) {
        outcome = Worse(outcome, RebuildAndAvoid(facade, route));
        ORV_PASS_FAILURE(outcome);
    }
    // Reached only when no rebuild has failed, so a failure leaves the version as it was.
    return Worse(outcome, MarkAsUpgraded(view));
}
