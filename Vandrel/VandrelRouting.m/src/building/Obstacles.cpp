#include "building/Obstacles.h"

#include "ZemIOrvContextAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvViewPositioningServices.h"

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

BoxCorners CornersOf(ZemIOrvBoundingBoxAccess& object, const ZemMathTransformation2D& map)
{
    BoxCorners box;
    auto& [lowerLeft, lowerRight, upperRight, upperLeft] = box;
    object.GetBoundingBox(map, lowerLeft, lowerRight, upperLeft, upperRight);
    return box;
}

BoxCorners Grown(const BoxCorners& box, double margin)
{
    const auto& [lowerLeft, lowerRight, upperRight, upperLeft] = box;
    const ZemMathVector2D rising{margin, margin};
    const ZemMathVector2D falling{margin, -margin};
    return {lowerLeft - rising, lowerRight + falling, upperRight + rising, upperLeft - falling};
}

HRESULT SymbolBox::Read(const ZemBaseUnknown_var& symbol)
{
    ORV_CHECK_HANDLE(ZemIOrvContextAccess_var{symbol}, E_UNEXPECTED);
    ZemListValZemMathPoint2D corners;
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::GetBoundingBox(symbol, corners, 0), E_UNEXPECTED);
    std::ranges::copy(corners, _corners.begin());
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, _toView), E_UNEXPECTED);
    return S_OK;
}

ZemListValZemMathPoint2D SymbolBox::Outline(double margin) const
{
    BoxCorners corners = Grown(_corners, margin);
    for (ZemMathPoint2D& corner : corners) corner = _toView * corner;
    return {corners.begin(), corners.end()};
}

HRESULT ReadOutlineInView(const ZemBaseUnknown_var& symbol, double margin, ZemListValZemMathPoint2D& outline)
{
    SymbolBox box;
    ORV_PASS_FAILURE(box.Read(symbol));
    outline = box.Outline(margin);
    return S_OK;
}
