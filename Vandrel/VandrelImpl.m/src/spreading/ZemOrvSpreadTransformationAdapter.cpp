/*
 * Shared steps for carrying a change of position over to symbols and their routes. A moved symbol
 * gets its new transformation first, then its routes follow: automatic ones can be collected for a
 * later rebuild, while the others are refreshed at once. Callers ask `CarriedRoutesIn` whether to
 * collect, pass its answer to `TransformComponent`, and merge the result with `AppendCarried`
 * before they rebuild. `SeenBy` restates a change for a symbol under another father.
 */
#include "spreading/ZemOrvSpreadTransformationAdapter.h"

#include "ZemIModelEvents.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvVersion.h"
#include "building/Rebuilding.h"
#include "building/ViewContext.h"
#include "placement/ZemOrvComponentAccessAdapter.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/ObjectSet.h"
#include "support/Views.h"

namespace {

bool IsAutomatic(const ZemIOrvRouteDescriptionAccess_var& route)
{
    return route && route->GetVisuMode() == OrvVisuMode::Automatic;
}

} // namespace

void ZemOrvSpreadTransformationAdapter::TransformComponent(const ZemIOrvSymbolAccess_var& symbol,
                                                           const ZemMathTransformation2D& change,
                                                           ZemListValZemBaseUnknown_var* automatic)
{
    const ZemIOrvContextAccess_var context = symbol;
    ORV_CHECK_HANDLE(context);
    // The change stands on the left, so it acts after the present placement, in the frame of the
    // symbol's father. A quarter turn about the origin takes a symbol from (2, 0) to (0, 2) as
    // well as turning it.
    ORV_CHECK_CALL(context->SetTransformation(change * context->GetTransformation()));

    ZemListValZemBaseUnknown_var routes;
    CollectRoutesOfSymbol(symbol, routes);
    for (const ZemBaseUnknown_var& route : routes) {
        // With a null `automatic` there is no later rebuild, so automatic routes are refreshed
        // here like the others.
        if (automatic && IsAutomatic(route))
            automatic->Append(route);
        else
            Forward(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
    }
    // Sent last, when the symbol is in place and the routes not collected have been refreshed.
    ORV_CHECK_HANDLE(ZemDispatch(ZemModify{symbol}));
}

ZemListValZemBaseUnknown_var* ZemOrvSpreadTransformationAdapter::CarriedRoutesIn(const ZemBaseUnknown_var& view,
                                                                                 const ZemMathTransformation2D& change,
                                                                                 ZemListValZemBaseUnknown_var& routes)
{
    // An identity change moves nothing, and views before `kAutomaticRoutes` are not rebuilt this
    // way; both give null. Otherwise the answer points to the caller's own list, which has to
    // outlive its use.
    const bool isRebuilt =
        change != ZemMathTransformation2D{} && VersionOfView(view) >= ZemIOrvVersion::kAutomaticRoutes;
    return isRebuilt ? &routes : nullptr;
}

void ZemOrvSpreadTransformationAdapter::AppendCarried(ZemListValZemBaseUnknown_var& routes,
                                                      const ZemListValZemBaseUnknown_var& carried)
{
    if (carried.IsEmpty()) return;
    // Seeded with the routes already listed, so that each carried route is added once at most: A,
    // B with carried B, C, C gives A, B, C.
    ObjectSet held{routes};
    for (const ZemBaseUnknown_var& route : carried)
        if (held.Add(route)) routes.Append(route);
}

HRESULT ZemOrvSpreadTransformationAdapter::SeenBy(const ZemBaseUnknown_var& symbol, const ZemBaseUnknown_var& bearer,
                                                  const ZemMathTransformation2D& change, ZemMathTransformation2D& seen)
{
    seen = change;
    // Under one father both symbols share a frame, and the change holds as it stands.
    if (FatherOf(symbol) == FatherOf(bearer)) return S_OK;

    ZemMathTransformation2D bearerFrame;
    ZemMathTransformation2D ownFrame;
    ORV_PASS_FAILURE(ZemOrvComponentAccessAdapter::RetrieveParentFrameInView(bearer, bearerFrame));
    ORV_PASS_FAILURE(ZemOrvComponentAccessAdapter::RetrieveParentFrameInView(symbol, ownFrame));
    const ZemMathTransformation2D toOwnFrame = ownFrame.Inverse() * bearerFrame;
    // Goes from the symbol's frame to the bearer's, applies the change there and comes back. If
    // the bearer's frame has scale 2 and the symbol's is the identity, a shift of (3, 0) becomes
    // (6, 0).
    seen = toOwnFrame * change * toOwnFrame.Inverse();
    return S_OK;
}

HRESULT ZemOrvSpreadTransformationAdapter::CollectRoutesOfSymbol(const ZemIOrvSymbolAccess_var& symbol,
                                                                 ZemListValZemBaseUnknown_var& routes)
{
    ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
    for (const ZemIOrvPort_var port : symbol->GetPorts()) {
        ORV_CHECK_HANDLE(port, E_UNEXPECTED);
        ZemListValZemBaseUnknown_var routesOfPort;
        port->GetConnectedRoutes(routesOfPort);
        // Ports are appended in turn without a search for duplicates, so a route answered by two
        // ports is listed twice.
        routes.AppendAll(std::move(routesOfPort));
    }
    return S_OK;
}

HRESULT ZemOrvSpreadTransformationAdapter::RefreshOrCollect(const ZemBaseUnknown_var& route,
                                                            ZemListValZemBaseUnknown_var& toRebuild)
{
    const ZemIOrvRouteDescriptionAccess_var description = route;
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    // Automatic routes wait so that the caller can rebuild them together; the others follow their
    // ends now.
    if (description->GetVisuMode() == OrvVisuMode::Automatic)
        toRebuild.Append(route);
    else
        description->ApplyModification();
    return S_OK;
}

ContextRoutes ZemOrvSpreadTransformationAdapter::OtherAutomaticRoutes(const ZemBaseUnknown_var& view,
                                                                      const ZemListValZemBaseUnknown_var& routes)
{
    // Routes about to be rebuilt must not appear among the others, or their old paths would count
    // as surroundings.
    const ObjectSet excluded{routes};

    ViewContext* context = ViewContext::Of(view);
    // The view's context is used when there is one; otherwise the list is built from the automatic
    // routes of the view.
    ContextRoutes others = context ? context->AutomaticContextRoutes() : ContextOf(AutomaticRoutesOf(view));
    std::erase_if(others, [&](const ContextRoute& other) { return excluded.Contains(other.GetRoute()); });
    return others;
}
