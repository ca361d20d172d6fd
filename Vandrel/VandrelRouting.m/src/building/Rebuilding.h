#pragma once

// The ways in which automatic routes are computed anew and stored. `view` is a view object or its root. A failure is
// reported, and is E_UNEXPECTED. S_FALSE tells that a route was stored without a path from the router: straight between
// its ends, which all but coincide or between which the router found no way.

#include "building/ContextRoute.h"

class ZemOrvRouteModelBuilderFacade;

/// Answers `refusal` for a view of the older kind, whose routes are not rebuilt under constraints.
HRESULT CheckTakesAutomaticRoutes(const ZemBaseUnknown_var& view, HRESULT refusal = E_UNEXPECTED);

/// Whether a route stands in a view of the older kind, whose automatic routes keep the inner points given them by hand.
bool IsInOldView(const ZemBaseUnknown_var& route);

/// The automatic ones among `routes`, in order. What is no route is reported and left out.
ZemListValZemBaseUnknown_var AutomaticRoutesAmong(const ZemListValZemBaseUnknown_var& routes);

/// The automatic routes of a view.
ZemListValZemBaseUnknown_var AutomaticRoutesOf(const ZemBaseUnknown_var& view);

/// Gives the facade of `view` all symbols of the view, and `routesToAvoid`.
HRESULT InitContextOfView(ZemOrvRouteModelBuilderFacade& facade, const ZemBaseUnknown_var& view,
                          ContextRoutes routesToAvoid = {});

/// Of two outcomes of storing routes, the one to pass on: a failure, else S_FALSE if either route was stored straight.
HRESULT Worse(HRESULT first, HRESULT second);

/// Rebuilds a route in the context of the facade, and drops the constraints that carry no inner segment. A route stored
/// straight keeps its constraints.
HRESULT RebuildRoute(ZemOrvRouteModelBuilderFacade& facade, const ZemBaseUnknown_var& route);

/// Rebuilds a route around all symbols and all other automatic routes of its view.
HRESULT RebuildRouteInView(const ZemBaseUnknown_var& view, const ZemBaseUnknown_var& route);

/// Rebuilds the automatic ones among `routes`, each around all symbols, all automatic routes of the view that are not
/// among `routes`, and those rebuilt before it. The view keeps the paths of the others from one edit to the next. As
/// `RebuildRoutesInTurn` otherwise.
HRESULT RebuildRoutesAmongOthers(const ZemBaseUnknown_var& view, const ZemListValZemBaseUnknown_var& routes);

/// Rebuilds the automatic ones among `routes`, each around all symbols, `routesToAvoid` and those rebuilt before it.
/// A route that fails is only reported: it keeps its inner points, and follows its ends. S_FALSE when one of them was
/// stored straight. From a view of the current version, a route that a view of the older kind holds is not rebuilt
/// but only follows its ends, keeping the inner points given it by hand.
HRESULT RebuildRoutesInTurn(const ZemBaseUnknown_var& view, const ZemListValZemBaseUnknown_var& routes,
                            ContextRoutes routesToAvoid = {});
