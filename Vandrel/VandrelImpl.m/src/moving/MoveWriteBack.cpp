#include "moving/MoveWriteBack.h"

#include "ZemIOrvContextAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemTamCoordConverter.h"
#include "placement/ZemOrvComponentAccessAdapter.h"
#include "ports/Neighbours.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

enum ElementType { kRoute = 1, kSymbol = 2, kPort = 3 };

/// Asks the manager for geometry in its own coordinates, which are the view's.
constexpr int kInView = 2;

/// A route that the manager could not compute comes without points, and becomes a straight line.
HRESULT WriteRoute(const ZemIOrvRouteDescriptionAccess_var& route, const ZemListValZemMathPoint2D& polyline)
{
    ORV_CHECK_HANDLE(route, E_UNEXPECTED);
    if (route->GetVisuMode() == OrvVisuMode::Automatic) {
        const double scale = ViewScaleOf(route);
        ZemRawColldouble freePoints;
        for (int inner = 2; inner < polyline.Size(); ++inner)
            freePoints.AppendAll({polyline[inner].x / scale, polyline[inner].y / scale});

        ORV_CHECK_CALL(route->ClearFreePoints(), E_UNEXPECTED);
        if (!freePoints.IsEmpty()) ORV_CHECK_CALL(route->SetFreePoints(freePoints), E_UNEXPECTED);
    }
    ORV_CHECK_CALL(route->ApplyModification(), E_UNEXPECTED);
    return S_OK;
}

/// Turns the placement of a symbol or a free end in the view into the one to store.
HRESULT BringIntoParent(const ZemBaseUnknown_var& component, ZemMathTransformation2D& placement)
{
    ZemPathElement viewPath;
    ORV_PASS_FAILURE(ForwardChecked(ViewOf(component).Get(), &ZemITamBuildPathFromView::BuildPath, viewPath));
    const ZemTamCoordConverter view{viewPath};
    const ZemMathPoint2D origin = view.TopToLeaf(placement.GetOrigin() + view.LeafToTop(ZemMathPoint2D{}));
    placement = {placement.GetMatrix(), origin.AsVector()};

    // In a group the view scale has changed the size too.
    if (const ZemIOrvGroupable_var member = component; member && member->IsObjectInGroup()) {
        const ZemMathTransformation2D unscaled{ZemMath2x2Matrix::Scaling(1 / ViewScaleOf(component)), {}};
        placement =
            ZemOrvComponentAccessAdapter::GetLeafToTopTransformation(component).Inverse() * placement * unscaled;
    }
    return S_OK;
}

/// Turns the stored directions of the ends of the automatic routes at a symbol, and has the routes there that the
/// manager did not compute read their ends again. Those of a symbol that it carries along as a member of a ring of
/// linked symbols are such routes: a ring is loaded without the routes of its members.
HRESULT TakeRouteEndsAlong(MoveContext& context, const ZemIOrvSymbolAccess_var& symbol,
                           const ZemMathTransformation2D& transformation)
{
    ZemListValZemBaseUnknown_var ends;
    for (const ZemBaseUnknown_var& port : symbol->GetPorts()) ORV_PASS_FAILURE(CollectRouteEndsAtPort(port, ends));
    ZemListValZemBaseUnknown_var& toRefresh = context.RoutesToRefresh();
    for (const ZemIOrvPortAccess_var end : ends) {
        const ZemIOrvRouteDescriptionAccess_var route = ZemIOrvExtremity_var(end)->GetRoute();
        ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        ZemMathVector2D direction;
        if (end->GetOrientation(direction) == S_OK && route->GetVisuMode() == OrvVisuMode::Automatic)
            ORV_CHECK_CALL(end->SetOrientation(transformation * direction), E_UNEXPECTED);
        if (context.RowOf(route) == 0 && !toRefresh.Contains(route)) toRefresh.Append(route);
    }
    return S_OK;
}

HRESULT WriteSymbol(MoveContext& context, int id, const ZemMathTransformation2D& transformation)
{
    ZemMathPoint2D anchor;
    ZemMathVector2D xAxis, yAxis;
    ORV_CHECK_CALL(context.Manager().EditGetAxis(id, kInView, anchor, xAxis, yAxis), E_UNEXPECTED);

    const ZemBaseUnknown_var& component = context.Rows()[id];
    ZemMathTransformation2D placement{{xAxis, yAxis}, anchor.AsVector()};
    ORV_PASS_FAILURE(BringIntoParent(component, placement));
    ORV_PASS_FAILURE(ForwardChecked(component.Get(), &ZemIOrvContextAccess::SetTransformation, placement));

    const ZemIOrvSymbolAccess_var symbol = component;
    return symbol ? TakeRouteEndsAlong(context, symbol, transformation) : S_OK;
}

/// The manager's frame of the port will not do: a link turns it to the port's direction and shifts it to its point.
HRESULT WritePort(const ZemIOrvContextAccess_var& port, const ZemMathTransformation2D& transformation)
{
    ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    ORV_CHECK_CALL(port->SetTransformation(transformation * port->GetTransformation()), E_UNEXPECTED);
    return S_OK;
}

} // namespace

HRESULT WriteBack(MoveContext& context, const ZemRawCollint& impacted, const ZemListValZemBaseUnknown_var& moved,
                  const ZemMathTransformation2D& transformation)
{
    // A port always moves alone, and is written once whatever its number of rows; any other port follows its symbol.
    ZemIOrvPortAccess_var portToWrite = moved.IsEmpty() ? nullptr : moved.First();
    for (const int id : impacted) {
        ORV_CHECK(context.Rows().HasPosition(id), E_UNEXPECTED);
        const ZemBaseUnknown_var& object = context.Rows()[id];
        int type = 0, splitFrom = 0;
        ZemListValZemMathPoint2D points;
        context.Manager().EditGetElement(id, kInView, type, splitFrom, points);

        if (type == kRoute) ORV_PASS_FAILURE(WriteRoute(object, points));
        if (type == kSymbol) ORV_PASS_FAILURE(WriteSymbol(context, id, transformation));
        if (type == kPort && portToWrite && object == portToWrite)
            ORV_PASS_FAILURE(WritePort(std::exchange(portToWrite, nullptr), transformation));
    }
    return S_OK;
}
