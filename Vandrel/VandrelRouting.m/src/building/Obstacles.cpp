/*
 * Reads the distances that routes keep in a view, and the box and placement of a symbol, held
 * apart so that a moved symbol needs only its placement read again.
 */
#include "building/Obstacles.h"

#include "ZemIOrvContextAccess.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemOrvChecks.h"
#include "ZemOrvViewPositioningServices.h"

HRESULT ReadRoutingValues(const ZemBaseUnknown_var& view, RoutingValues& values)
{
    const ZemIOrvViewRoutingProperties_var properties = view;
    ORV_CHECK_HANDLE(properties, E_UNEXPECTED);
    ORV_CHECK_CALL(properties->GetRouteWidth(values.routeWidth), E_UNEXPECTED);
    // A failure here leaves the width already written, so `values` is whole only on success.
    ORV_CHECK_CALL(properties->GetStartClearance(values.extremityClearance), E_UNEXPECTED);
    ORV_CHECK_CALL(properties->GetBoxClearance(values.boxClearance), E_UNEXPECTED);
    return S_OK;
}

HRESULT SymbolBox::Read(const ZemBaseUnknown_var& symbol)
{
    const ZemIOrvBoundingBoxAccess_var boxed = symbol;
    ORV_CHECK_HANDLE(boxed && ZemIOrvContextAccess_var{symbol}, E_UNEXPECTED);
    // Replaced before the placement is read: a failure there leaves new corners without a
    // placement read for them.
    _corners = SolidBoxOf(*boxed);
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, _toView), E_UNEXPECTED);
    return S_OK;
}

HRESULT SymbolBox::ReadPlacement(const ZemBaseUnknown_var& symbol)
{
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, _toView), E_UNEXPECTED);
    return S_OK;
}
