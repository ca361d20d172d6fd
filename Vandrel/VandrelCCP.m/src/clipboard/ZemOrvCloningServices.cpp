/*
 * Copies a symbol or a route into the root of a given view. Both paths check the source, find the
 * root and test the fit before any copy exists, so a refusal up to there leaves the view as it
 * was. A symbol is then cloned, added to the view, cut off from what it represented and from its
 * port connections, and activated; a route leaves the copying to CloneRouteInViewFeat.
 */
#include "ZemOrvCloningServices.h"

#include "ZemIOrvAuthViewsContainer.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvSymbolServices.h"
#include "clipboard/PlaceInView.h"
#include "support/Forwarding.h"

namespace {

/// Null, with a report, when there is none.
ZemBaseUnknown_var RootOf(const ZemIOrvAuthViewsContainer_var& view)
{
    // A handle that does not answer the view interface arrives as null and ends like a view
    // without a root.
    const ZemBaseUnknown_var root = view ? view->GetViewRoot() : nullptr;
    ORV_CHECK_HANDLE(root, {});
    return root;
}

HRESULT ClearRepresentedObject(const ZemBaseUnknown_var& copy)
{
    return ForwardChecked(copy.Get(), &ZemIOrvRepresentedObjectAccess::SetRepresentedObject, nullptr);
}

/// Refuses, with a report and E_UNEXPECTED, a route whose points the view root would take beyond the largest number.
/// A route keeps them in the units of its own view, which the scale of that view multiplies.
HRESULT CheckRouteFitsInView(const ZemBaseUnknown_var& route, const ZemBaseUnknown_var& root)
{
    ZemRawColldouble coordinates;
    ORV_PASS_FAILURE(ForwardChecked(route.Get(), &ZemIOrvRouteDescriptionAccess::GetPoints, coordinates));
    const double ownScale = ViewScaleOf(route);
    // Takes the scale of the route's own view out again, as the target frame brings its own: 50
    // stored in a view of scale 0.5 becomes 100.
    for (double& coordinate : coordinates) coordinate /= ownScale;
    ORV_CHECK(FitInView(FrameOfMembersInView(root), coordinates), E_UNEXPECTED);
    return S_OK;
}

/// A port that fails is only reported.
void IsolatePorts(ZemIOrvSymbol& copy)
{
    // A port's represented object is cleared only once its connections are gone; after a failure
    // the loop goes on with the next port.
    for (const ZemBaseUnknown_var& port : copy.GetPorts())
        if (SUCCEEDED(ForwardChecked(port.Get(), &ZemIOrvPortAccess::DisconnectAll))) ClearRepresentedObject(port);
}

} // namespace

ZemBaseUnknown_var ZemOrvCloningServices::CloneSymbol(const ZemBaseUnknown_var& symbol,
                                                      const ZemBaseUnknown_var& viewsContainer)
{
    const ZemIOrvSymbol_var source = symbol;
    ORV_CHECK_HANDLE(source, {});
    ORV_CHECK(!source->IsReference() && !ZemIOrvSymbolOnRoute_var{source}, {});
    const ZemBaseUnknown_var root = RootOf(viewsContainer);
    // The source is measured in place of the copy, which does not exist yet.
    if (!root || FAILED(CheckFitsInViewOf(root, source))) return {};

    const ZemIOrvSymbol_var copy = ZemOrvSymbolServices::CloneFeature(source, root);
    ORV_CHECK_HANDLE(copy, {});
    if (FAILED(ForwardChecked(viewsContainer.Get(), &ZemIOrvSymbolSet::AddSymbol, copy))) return {};
    if (FAILED(ClearRepresentedObject(copy))) return {};
    IsolatePorts(*copy);
    // Comes last, so that the copy is in the view and its links have been dealt with when it is
    // activated.
    ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatch(copy, root), {});
    return copy;
}

ZemBaseUnknown_var ZemOrvCloningServices::CloneRoute(const ZemBaseUnknown_var& route,
                                                     const ZemBaseUnknown_var& viewsContainer)
{
    ORV_CHECK_HANDLE(ZemIOrvRoute_var{route}, {});
    const ZemBaseUnknown_var root = RootOf(viewsContainer);
    if (!root || FAILED(CheckRouteFitsInView(route, root))) return {};
    return ZemOrvSymbolServices::CloneRouteInViewFeat(route, root);
}
