/*
 * Computes automatic routes anew and stores them, singly or several in one facade. The facade is
 * first given the symbols and the routes to avoid; `RebuildRoute` then builds a path, stores it
 * and passes the ends on. In a run of several, a route joins the context once it is stored, so the
 * order of the list shapes the paths. S_FALSE is a success that comes up from the build to the
 * caller, so outcomes are told apart with `FAILED` and `SUCCEEDED`, not by comparing with S_OK.
 */
#include "building/Rebuilding.h"

#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemITamViewComponent.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingToolbox.h"
#include "building/ConstraintLines.h"
#include "building/Obstacles.h"
#include "building/ViewContext.h"
#include "support/Views.h"

#include <algorithm>

HRESULT CheckTakesAutomaticRoutes(const ZemBaseUnknown_var& view, HRESULT refusal)
{
    int version = 0;
    // A version that cannot be read gives the failure of the reading, not `refusal`.
    ORV_PASS_FAILURE(ReadVersionOfView(view, version));
    ORV_CHECK(version >= ZemIOrvVersion::kAutomaticRoutes, refusal);
    return S_OK;
}

ZemListValZemBaseUnknown_var AutomaticRoutesAmong(const ZemListValZemBaseUnknown_var& routes)
{
    ZemListValZemBaseUnknown_var automatic;
    for (const ZemIOrvRouteDescriptionAccess_var route : routes) {
        if (!route)
            ORV_REPORT_NULL_HANDLE();
        else if (route->GetVisuMode() == OrvVisuMode::Automatic)
            automatic.Append(route);
    }
    return automatic;
}

ZemListValZemBaseUnknown_var AutomaticRoutesOf(const ZemBaseUnknown_var& view)
{
    if (ViewContext* context = ViewContext::Of(view)) return context->AutomaticRoutes();
    const ZemIOrvSymbolSet_var contents = view;
    ORV_CHECK_HANDLE(contents, {});
    ZemListValZemBaseUnknown_var routes;
    contents->GetRoutes(routes);
    return AutomaticRoutesAmong(routes);
}

HRESULT InitContextOfView(ZemOrvRouteModelBuilderFacade& facade, const ZemBaseUnknown_var& view,
                          ContextRoutes routesToAvoid)
{
    // Filled only for a view without a context; otherwise `symbols` is pointed at a list of the
    // context. It has to outlive the call to `InitContext`.
    ZemListValZemBaseUnknown_var read;
    const ZemListValZemBaseUnknown_var* symbols = &read;
    ViewContext* context = ViewContext::Of(view);
    ORV_PASS_FAILURE(context ? context->ReadSymbols(symbols) : ReadSymbolsOfView(view, read));
    ORV_CHECK_CALL(facade.InitContext(*symbols, {}), E_UNEXPECTED);
    facade.AddRoutesInContext(std::move(routesToAvoid));
    return S_OK;
}

HRESULT Worse(HRESULT first, HRESULT second)
{
    // Of two failures the first is kept. S_OK with S_FALSE gives S_FALSE in either order, so a run
    // can be folded pair by pair.
    if (FAILED(first)) return first;
    if (FAILED(second)) return second;
    return first == S_FALSE ? first : second;
}

namespace {

/// Whether a build that found no path left a mapping too short for the route's constraints, which a straight route
/// carries on no segment.
bool LacksMappingOfConstraints(const ZemBaseUnknown_var& route, HRESULT built, const ZemRawCollint& mapping)
{
    // A mapping that is not empty goes the usual way even without a path, as does a route without
    // constraints.
    if (built != S_FALSE || !mapping.IsEmpty()) return false;
    ZemList<ZemIOrvRouteVectorConstraint_var> constraints;
    return SUCCEEDED(ReadConstraints(route, constraints)) && !constraints.IsEmpty();
}

/// Stores an automatic route straight between its ends, as a build without a path leaves it. Its constraints stay as
/// they are, to lead it again once a build finds a path: there is no segment to tie them to, nor reason to drop them.
HRESULT StoreStraight(const ZemBaseUnknown_var& route)
{
    const ZemIOrvRouteDescriptionAccess_var description = route;
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    // Checked before the points are cleared, so that a route of another mode loses none of its
    // own.
    ORV_CHECK(description->GetVisuMode() == OrvVisuMode::Automatic, E_UNEXPECTED);
    ORV_CHECK_CALL(description->ClearFreePoints(), E_UNEXPECTED);
    ORV_CHECK_CALL(description->ApplyModification(), E_UNEXPECTED);
    return S_OK;
}

} // namespace

HRESULT RebuildRoute(ZemOrvRouteModelBuilderFacade& facade, const ZemBaseUnknown_var& route)
{
    ZemRawColldouble description;
    ZemRawCollint mapping;
    const HRESULT built = facade.Build(route, description, mapping);
    // S_FALSE passes here: the route is still to be stored, and the caller is told by the value
    // returned at the end.
    ORV_CHECK_CALL(built, E_UNEXPECTED);
    if (LacksMappingOfConstraints(route, built, mapping)) {
        ORV_PASS_FAILURE(StoreStraight(route));
    } else {
        ORV_CHECK_CALL(ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(route, std::move(description), mapping,
                                                                              ZemOrvConstraintStrategy::RemoveInvalid),
                       E_UNEXPECTED);
    }
    // Reached only once the route is stored by either branch; a failure above returns with no ends
    // passed on.
    facade.PassEndsTo(route);
    return built;
}

HRESULT RebuildRouteInView(const ZemBaseUnknown_var& view, const ZemBaseUnknown_var& route)
{
    ZemOrvRouteModelBuilderFacade facade{view};
    ORV_PASS_FAILURE(InitContextOfView(facade, view));
    // The route itself is left out, or it would have to keep clear of its own former path.
    facade.AvoidRoutesOfViewBut({route});
    return RebuildRoute(facade, route);
}

bool IsInOldView(const ZemBaseUnknown_var& route)
{
    const ZemITamViewComponent_var member = route;
    const ZemIOrvVersion_var view = member ? member->GetView() : nullptr;
    // A route without a view, or whose version cannot be read, does not count as standing in an
    // old one.
    int version = ZemIOrvVersion::kAutomaticRoutes;
    return view && SUCCEEDED(view->GetVersion(version)) && version < ZemIOrvVersion::kAutomaticRoutes;
}

namespace {

/// The automatic ones among `routes` that an edit in `view` rebuilds. A route that a view of the older kind holds is
/// only refreshed to follow its ends: that view keeps the inner points given its routes by hand, and changes them only
/// by its own moves.
ZemListValZemBaseUnknown_var AutomaticRoutesToRebuild(const ZemBaseUnknown_var& view,
                                                      const ZemListValZemBaseUnknown_var& routes)
{
    ZemListValZemBaseUnknown_var automatic = AutomaticRoutesAmong(routes);
    // An edit in the older view itself rebuilds all its automatic routes; the sorting below is
    // needed only when a view of the current version is given routes that an older one holds.
    if (VersionOfView(view) < ZemIOrvVersion::kAutomaticRoutes || std::ranges::none_of(automatic, IsInOldView))
        return automatic;
    ZemListValZemBaseUnknown_var rebuilt;
    for (const ZemBaseUnknown_var& route : automatic) {
        if (IsInOldView(route))
            ZemIOrvRouteDescriptionAccess_var(route)->ApplyModification();
        else
            rebuilt.Append(route);
    }
    return rebuilt;
}

HRESULT RebuildEachInTurn(ZemOrvRouteModelBuilderFacade& facade, const ZemListValZemBaseUnknown_var& automatic)
{
    HRESULT outcome = S_OK;
    for (const ZemBaseUnknown_var& route : automatic) {
        const HRESULT rebuilt = RebuildRoute(facade, route);
        // Given three routes whose builds end in S_OK, a failure and S_FALSE, the outcome is
        // S_FALSE: the failure is not folded in, and the third route avoids the first but not the
        // second.
        if (SUCCEEDED(rebuilt)) {
            outcome = Worse(outcome, rebuilt);
            facade.AddRouteInContext(route);
        } else {
            // The handle is not null, since `AutomaticRoutesAmong` let only routes into the list.
            ZemIOrvRouteDescriptionAccess_var(route)->ApplyModification();
        }
    }
    return outcome;
}

} // namespace

HRESULT RebuildRoutesInTurn(const ZemBaseUnknown_var& view, const ZemListValZemBaseUnknown_var& routes,
                            ContextRoutes routesToAvoid)
{
    const ZemListValZemBaseUnknown_var automatic = AutomaticRoutesToRebuild(view, routes);
    // Routes held by older views have been refreshed by now, so with nothing else to rebuild no
    // facade is set up.
    if (automatic.IsEmpty()) return S_OK;
    ZemOrvRouteModelBuilderFacade facade{view};
    ORV_PASS_FAILURE(InitContextOfView(facade, view, std::move(routesToAvoid)));
    return RebuildEachInTurn(facade, automatic);
}

HRESULT RebuildRoutesAmongOthers(const ZemBaseUnknown_var& view, const ZemListValZemBaseUnknown_var& routes)
{
    const ZemListValZemBaseUnknown_var automatic = AutomaticRoutesToRebuild(view, routes);
    if (automatic.IsEmpty()) return S_OK;
    ZemOrvRouteModelBuilderFacade facade{view};
    ORV_PASS_FAILURE(facade.AvoidSymbolsOfView());
    // All of `routes` are left out, not only the automatic ones, so that no former path of theirs
    // stands in the way; those rebuilt come back one by one with their new paths.
    facade.AvoidRoutesOfViewBut(routes);
    return RebuildEachInTurn(facade, automatic);
}
