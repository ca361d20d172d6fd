#include "services/EndGeometry.h"

#include "ZemIOrvRouteAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvViewPositioningServices.h"
#include "ports/Stacking.h"

using Positioning = ZemOrvViewPositioningServices;

HRESULT ReadPositionInView(const RouteEnd& end, ZemMathPoint2D& position)
{
    if (!end.GetFeature()) return E_UNEXPECTED;
    const ZemIOrvConnectionPointAccess_var point = end.GetConnectionPoint();
    if (!point) {
        ORV_CHECK(!end.IsConnected(), E_UNEXPECTED);
        ORV_CHECK_CALL(Positioning::RetrievePositionInView(end.GetFeature(), position), E_UNEXPECTED);
        return S_OK;
    }

    ZemMathPoint2D slot;
    if (StackingModeOf(point) > NotStacked &&
        ZemOrvRoutingToolbox::GetStackingPointPosition(end.GetRoute(), point, slot) == S_OK) {
        ZemMathTransformation2D toView;
        ORV_CHECK_CALL(Positioning::RetrieveObjectMatrixInView(point, toView), E_UNEXPECTED);
        position = toView * slot;
        return S_OK;
    }

    ORV_CHECK_CALL(Positioning::RetrievePositionInView(point, position), E_UNEXPECTED);
    return S_OK;
}

HRESULT ReadDirectionInView(const RouteEnd& end, ZemMathVector2D& direction)
{
    if (!end.GetFeature()) return E_UNEXPECTED;
    direction = {};
    const bool hasOwnDirection = end.GetFeature()->GetOrientation(direction) != S_FALSE;
    const ZemIOrvConnectionPointAccess_var point = end.GetConnectionPoint();
    if (hasOwnDirection || !point) return S_OK;

    ZemMathVector2D inPort;
    ORV_CHECK_CALL(point->GetOrientation(inPort), E_UNEXPECTED);
    ORV_CHECK_CALL(Positioning::RetrieveOrientationInView(point, inPort, direction), E_UNEXPECTED);
    return S_OK;
}
