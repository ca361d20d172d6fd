#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemITamApplicativeDelete.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvSymbolServices.h"
#include "building/ConstraintLines.h"
#include "building/Rebuilding.h"
#include "ports/Stacking.h"
#include "routes/RouteEnd.h"
#include "support/Views.h"

namespace {

/// How far from a route the point at which it is broken may lie.
constexpr double kBreakTolerance = 0.001;

/// What one half of a broken route starts with: its free end at the cut, and its constraints.
struct Half {
    ZemMathPoint2D position;
    ZemMathVector2D direction;
    ConstraintLines lines{};
};

/// A constraint on the cut segment itself goes to neither half.
HRESULT PlanCut(const ZemBaseUnknown_var& route, const ZemMathPoint2D& point, Half& before, Half& after)
{
    ConstraintLines lines;
    ORV_PASS_FAILURE(ReadConstraintLines(route, lines));
    ZemOrvRouteSegment segment;
    ORV_CHECK_CALL(ZemOrvRoutingServices::RetrieveRouteSegmentFromPoint(point, route, &segment, kBreakTolerance),
                   E_UNEXPECTED);

    const ZemMathVector2D onwards = (segment.GetEndPoint() - segment.GetStartPoint()).Normalized();
    before = {point, -onwards};
    after = {point, onwards};
    for (const ConstraintLine& line : lines) {
        if (line.segment < segment.GetID()) before.lines.Append(line);
        if (line.segment > segment.GetID()) after.lines.Append(line);
    }
    return S_OK;
}

/// A symbol that cannot be deleted is only reported.
HRESULT DeleteSymbolsOn(ZemIOrvRouteAccess& route)
{
    ZemListValZemBaseUnknown_var symbols;
    ORV_CHECK_CALL(route.GetSymbolsOnRoute(symbols), E_UNEXPECTED);
    for (const ZemITamApplicativeDelete_var symbol : symbols) {
        if (!symbol)
            ORV_REPORT_NULL_HANDLE();
        else if (FAILED(symbol->ApplicativeDelete()))
            ORV_REPORT_FALSE("");
    }
    return S_OK;
}

/// Puts the end of the copy on the connection point of the original's, if that has one.
HRESULT ConnectLike(const RouteEnd& original, const RouteEnd& copy)
{
    const ZemIOrvConnectionPointAccess_var point = original.GetConnectionPoint();
    if (!point) return S_OK;
    ORV_CHECK_CALL(copy.Connect(point), E_UNEXPECTED);
    copy.ResetOrientation();
    return S_OK;
}

/// Frees an end at the cut, and leaves its route without a path and with the constraints of its side.
HRESULT EndAtCut(const RouteEnd& end, const Half& half)
{
    ORV_CHECK_CALL(end.Disconnect(), E_UNEXPECTED);
    ORV_CHECK_CALL(end.PlaceInView(half.position), E_UNEXPECTED);
    ORV_CHECK_CALL(end.SetOrientation(half.direction), E_UNEXPECTED);
    const ZemIOrvRouteDescriptionAccess_var description = end.GetRoute();
    ORV_CHECK_CALL(description->ClearFreePoints(), E_UNEXPECTED);
    return ReplaceConstraints(description, half.lines);
}

} // namespace

HRESULT ZemOrvRoutingServices::BreakRoute(const ZemIOrvRoute_var& route, const ZemMathPoint2D& point,
                                          ZemIOrvRoute_var& newRoute)
{
    const ZemIOrvRouteAccess_var first = route;
    const ZemIOrvRouteDescriptionAccess_var description = route;
    ORV_CHECK_HANDLE(first && description, E_UNEXPECTED);
    const ZemBaseUnknown_var view = ViewOf(route);
    ORV_PASS_FAILURE(CheckTakesAutomaticRoutes(view, E_INVALIDARG));
    ORV_CHECK(description->GetVisuMode() == OrvVisuMode::Automatic, E_INVALIDARG);
    Half before;
    Half after;
    ORV_PASS_FAILURE(PlanCut(first, point, before, after));

    // The end that the copy takes over keeps its slot at a connection point that stacks its routes.
    const ZemIOrvConnectionPointAccess_var endPoint = RouteEnd::B(first).GetConnectionPoint();
    const std::optional<double> slot = StackingDistanceOf(endPoint, RouteEnd::B(first).GetFeature());

    const ZemIOrvRouteAccess_var second = ZemOrvSymbolServices::CloneRouteInViewFeat(first, view);
    ORV_CHECK_HANDLE(second, E_UNEXPECTED);
    ORV_PASS_FAILURE(DeleteSymbolsOn(*second));
    ORV_PASS_FAILURE(EndAtCut(RouteEnd::A(second), after));
    ORV_PASS_FAILURE(ConnectLike(RouteEnd::B(first), RouteEnd::B(second)));
    newRoute = second;
    ORV_PASS_FAILURE(EndAtCut(RouteEnd::B(first), before));
    if (slot) TakeOverStackingDistance(endPoint, RouteEnd::B(second).GetFeature(), *slot);

    ZemOrvRouteModelBuilderFacade facade{view};
    ORV_PASS_FAILURE(InitContextOfView(facade, view));
    const HRESULT firstRebuilt = RebuildRoute(facade, first);
    ORV_PASS_FAILURE(firstRebuilt);
    return Worse(firstRebuilt, RebuildRoute(facade, second));
}
