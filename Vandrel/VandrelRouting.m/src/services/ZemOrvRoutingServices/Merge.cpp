#include "ZemIOrvExtremity.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolContainer.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemISpecObject.h"
#include "ZemITamApplicativeDelete.h"
#include "ZemITamTolerancesManager.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "building/ConstraintLines.h"
#include "building/Rebuilding.h"
#include "ports/Stacking.h"
#include "routes/RouteAttributes.h"
#include "routes/RouteEnd.h"
#include "support/Views.h"

namespace {

/// One of the two free ends that are joined, in stored coordinates.
struct Junction {
    ZemBaseUnknown_var route;
    bool isA = false;
    ZemMathPoint2D position;
    ZemMathVector2D direction;

    RouteEnd End() const { return isA ? RouteEnd::A(route) : RouteEnd::B(route); }
    RouteEnd FarEnd() const { return isA ? RouteEnd::B(route) : RouteEnd::A(route); }
};

/// E_INVALIDARG for anything but a free end of an automatic route.
HRESULT ReadJunction(const ZemIOrvExtremity_var& end, Junction& junction)
{
    const ZemIOrvPortAccess_var access = end;
    ORV_CHECK_HANDLE(access, E_INVALIDARG);
    ORV_CHECK(!access->IsConnected(), E_INVALIDARG);
    junction.route = end->GetRoute();
    const ZemIOrvRouteDescriptionAccess_var description = junction.route;
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    ORV_CHECK(description->GetVisuMode() == OrvVisuMode::Automatic, E_INVALIDARG);

    junction.isA = ZemOrvRoutingToolbox::IsExtremityA(end, junction.route);
    access->GetPosition(junction.position.x, junction.position.y);
    access->GetOrientation(junction.direction);
    return S_OK;
}

/// The ends must lie on one horizontal or vertical line, and their directions cancel on one axis at least.
HRESULT CheckFaceEachOther(const Junction& first, const Junction& second, const ZemITamTolerancesManager_var& view)
{
    ORV_CHECK_HANDLE(view, E_UNEXPECTED);
    const double tolerance = view->GetTolerance(TamToleranceType::Distance);
    const auto vanishesOnAnAxis = [&](const ZemMathVector2D& vector) {
        return std::abs(vector.x) <= tolerance || std::abs(vector.y) <= tolerance;
    };
    ORV_CHECK(vanishesOnAnAxis(first.position - second.position), E_INVALIDARG);
    ORV_CHECK(vanishesOnAnAxis(first.direction + second.direction), E_INVALIDARG);
    return S_OK;
}

/// The constraints of both routes, with one through the junction between them, in the sense of the kept route.
HRESULT JoinConstraints(const Junction& kept, const Junction& absorbed, ConstraintLines& joined)
{
    ConstraintLines keptLines;
    ORV_PASS_FAILURE(ReadConstraintLines(kept.route, keptLines));
    ConstraintLines absorbedLines;
    ORV_PASS_FAILURE(ReadConstraintLines(absorbed.route, absorbedLines));
    if (kept.isA == absorbed.isA) std::ranges::reverse(absorbedLines);

    joined = kept.isA ? absorbedLines : keptLines;
    // The direction of a free end leads into its own route. The joined route runs from the absorbed one into the kept
    // one when the kept end is its start, and the router leads a route round a line that runs against it.
    const ZemMathVector2D onwards = kept.isA ? -absorbed.direction : absorbed.direction;
    if (IsAlongAxis(absorbed.direction)) joined.Append({absorbed.position, onwards});
    joined.AppendAll(kept.isA ? keptLines : absorbedLines);
    return S_OK;
}

/// Puts a free end where another one is: on its connection point, or at its position and in its direction.
HRESULT TakePlaceOf(const RouteEnd& end, const RouteEnd& other)
{
    const ZemIOrvConnectionPointAccess_var point = other.GetConnectionPoint();
    if (point && !ZemIOrvExtremity_var{point}) {
        ORV_CHECK_CALL(end.Connect(point), E_UNEXPECTED);
        return end.ResetOrientation();
    }

    // The end of a third route is no place to connect to: it stands in for the end that is linked to it.
    const ZemIOrvPortAccess_var freeEnd = point ? ZemIOrvPortAccess_var{point} : other.GetFeature();
    ORV_CHECK_HANDLE(freeEnd, E_UNEXPECTED);
    ZemMathVector2D direction;
    freeEnd->GetOrientation(direction);
    ZemMathPoint2D position;
    ORV_CHECK_CALL(freeEnd->GetPosition(position.x, position.y), E_UNEXPECTED);
    end.SetOrientation(direction);
    return end.SetPosition(position.x, position.y);
}

} // namespace

HRESULT ZemOrvRoutingServices::MergeRoutes(const ZemBaseUnknown_var& end1, const ZemBaseUnknown_var& end2)
{
    ORV_CHECK_HANDLE(end1 && end2, E_INVALIDARG);
    const ZemBaseUnknown_var view = ViewOf(end1);
    ORV_PASS_FAILURE(CheckTakesAutomaticRoutes(view, E_INVALIDARG));
    Junction kept;
    ORV_PASS_FAILURE(ReadJunction(end1, kept));
    Junction absorbed;
    ORV_PASS_FAILURE(ReadJunction(end2, absorbed));
    // Its way goes into the kept route, which is rebuilt: no route of a view of the older kind is ever rebuilt so.
    ORV_PASS_FAILURE(CheckTakesAutomaticRoutes(ViewOf(absorbed.route), E_INVALIDARG));
    ORV_CHECK(kept.route != absorbed.route, E_INVALIDARG);
    ORV_PASS_FAILURE(CheckFaceEachOther(kept, absorbed, view));
    const ZemITamApplicativeDelete_var deletion = absorbed.route;
    ORV_CHECK_HANDLE(deletion, E_UNEXPECTED);
    ConstraintLines lines;
    ORV_PASS_FAILURE(JoinConstraints(kept, absorbed, lines));

    // End 1 takes the slot of the far end at a connection point that stacks its routes.
    const ZemIOrvConnectionPointAccess_var farPoint = absorbed.FarEnd().GetConnectionPoint();
    const std::optional<double> slot = StackingDistanceOf(farPoint, absorbed.FarEnd().GetFeature());
    ORV_PASS_FAILURE(TakePlaceOf(kept.End(), absorbed.FarEnd()));
    ORV_PASS_FAILURE(ReplaceConstraints(kept.route, lines));
    ORV_CHECK_CALL(deletion->ApplicativeDelete(), E_UNEXPECTED);
    if (slot) TakeOverStackingDistance(farPoint, kept.End().GetFeature(), *slot);

    ZemOrvRouteModelBuilderFacade facade{view};
    ORV_PASS_FAILURE(InitContextOfView(facade, view));
    return RebuildRoute(facade, kept.route);
}

HRESULT ZemOrvRoutingServices::TransferSymbolsOnRoute(const ZemBaseUnknown_var& fromRoute,
                                                      const ZemBaseUnknown_var& toRoute,
                                                      const ZemListValZemBaseUnknown_var& symbols)
{
    const ZemIOrvSymbolContainer_var source = fromRoute;
    ORV_CHECK_HANDLE(source, E_UNEXPECTED);
    if (symbols.IsEmpty()) return S_OK;
    ORV_CHECK_HANDLE(ZemISpecObject_var{toRoute}, E_UNEXPECTED);

    ZemListValZemBaseUnknown_var carried;
    source->GetSymbols(carried);
    std::vector<ZemISpecObject_var> moving;
    for (const ZemISpecObject_var symbol : symbols) {
        if (!ZemIOrvSymbolOnRoute_var{symbol}) {
            ORV_REPORT_NULL_HANDLE();
            continue;
        }
        ORV_CHECK(carried.Contains(symbol), E_UNEXPECTED);
        moving.push_back(symbol);
    }

    for (const ZemISpecObject_var& symbol : moving)
        ORV_CHECK_CALL(symbol->MoveTo(RouteAttributes::kSymbols, toRoute, RouteAttributes::kSymbols), E_UNEXPECTED);
    return S_OK;
}
