#include "building/Obstacles.h"

#include "ZemIOrvContextAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemOrvChecks.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemTolerance.h"

HRESULT ReadRoutingValues(const ZemBaseUnknown_var& view, RoutingValues& values)
{
    const ZemIOrvViewRoutingProperties_var properties = view;
    ORV_CHECK_HANDLE(properties, E_UNEXPECTED);
    ORV_CHECK_CALL(properties->GetRouteWidth(values.routeWidth), E_UNEXPECTED);
    ORV_CHECK_CALL(properties->GetStartClearance(values.extremityClearance), E_UNEXPECTED);
    ORV_CHECK_CALL(properties->GetBoxClearance(values.boxClearance), E_UNEXPECTED);
    return S_OK;
}

HRESULT ReadSymbolsOfView(const ZemBaseUnknown_var& view, ZemListValZemBaseUnknown_var& symbols)
{
    const ZemIOrvSymbolSet_var contents = view;
    ORV_CHECK_HANDLE(contents, E_UNEXPECTED);
    ORV_CHECK_CALL(contents->GetSymbols(symbols, true), E_UNEXPECTED);
    return S_OK;
}

BoxCorners Grown(const BoxCorners& box, double margin)
{
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    const ZemMathVector2D rising{margin, margin};
    const ZemMathVector2D falling{margin, -margin};
    return {lowerLeft - rising, lowerRight + falling, upperLeft - falling, upperRight + rising};
}

ZemListValZemMathPoint2D OutlineOf(const BoxCorners& box, const ZemMathTransformation2D& map)
{
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    return {map * lowerLeft, map * lowerRight, map * upperRight, map * upperLeft};
}

BoxCorners SolidBoxOf(ZemIOrvBoundingBoxAccess& object)
{
    constexpr double kFlatBoxMargin = 1;
    constexpr ZemTolerance tolerance = ZemGetDefaultTolerance();
    const BoxCorners box = CornersOf(object);
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    const bool hasNoWidth = tolerance.AreEqual(lowerLeft, lowerRight) && tolerance.AreEqual(upperLeft, upperRight);
    const bool hasNoHeight = tolerance.AreEqual(lowerLeft, upperLeft) && tolerance.AreEqual(lowerRight, upperRight);
    return hasNoWidth || hasNoHeight ? Grown(box, kFlatBoxMargin) : box;
}

HRESULT SymbolBox::Read(const ZemBaseUnknown_var& symbol)
{
    const ZemIOrvBoundingBoxAccess_var boxed = symbol;
    ORV_CHECK_HANDLE(boxed && ZemIOrvContextAccess_var{symbol}, E_UNEXPECTED);
    _corners = SolidBoxOf(*boxed);
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, _toView), E_UNEXPECTED);
    return S_OK;
}
