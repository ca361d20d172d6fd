/*
 * Works out where a route's end lies in its view and which way it points. Both methods ask for the
 * connection point first: without one, the end's own feature or the route answers; with one, the
 * connection point does, unless a stacking slot or the end's own direction comes first.
 */
#include "services/RouteEnd.h"

#include "ZemIOrvPortAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvViewPositioningServices.h"
#include "services/Stacking.h"

using Positioning = ZemOrvViewPositioningServices;

HRESULT RouteEnd::RetrievePositionInView(ZemMathPoint2D& position) const
{
    ORV_CHECK_HANDLE(_route, E_UNEXPECTED);
    const ZemIOrvConnectionPointAccess_var point = ConnectionPoint();
    if (!point) {
        // An end that counts as connected but gives no point is an error, not a free end.
        ORV_CHECK(!IsConnected(), E_UNEXPECTED);
        const ZemIOrvPortAccess_var freeEnd = Feature();
        ORV_CHECK_HANDLE(freeEnd, E_UNEXPECTED);
        ORV_CHECK_CALL(Positioning::RetrievePositionInView(freeEnd, position), E_UNEXPECTED);
        return S_OK;
    }

    ZemMathPoint2D slot;
    if (StackingModeOf(point) > 0 && ZemOrvRoutingToolbox::GetStackingPointPosition(_route, point, slot) == S_OK) {
        // The slot is given in the connection point's own frame, so that point's matrix must bring
        // it into the view. Without a slot, the position of the point itself serves.
        ZemMathTransformation2D toView;
        ORV_CHECK_CALL(Positioning::RetrieveObjectMatrixInView(point, toView), E_UNEXPECTED);
        position = toView * slot;
        return S_OK;
    }

    ORV_CHECK_CALL(Positioning::RetrievePositionInView(point, position), E_UNEXPECTED);
    return S_OK;
}

HRESULT RouteEnd::RetrieveOrientationInView(ZemMathVector2D& direction) const
{
    ORV_CHECK_HANDLE(_route, E_UNEXPECTED);
    direction = {};
    const ZemIOrvConnectionPointAccess_var point = ConnectionPoint();
    if (!point) {
        GetOrientation(direction);
        return S_OK;
    }

    const ZemIOrvPortAccess_var end = Feature();
    ORV_CHECK_HANDLE(end, E_UNEXPECTED);
    const bool hasOwnDirection = end->GetOrientation(direction) != S_FALSE;
    if (hasOwnDirection) return S_OK;

    ZemMathVector2D inPort;
    ORV_CHECK_CALL(point->GetOrientation(inPort), E_UNEXPECTED);
    ORV_CHECK_CALL(Positioning::RetrieveOrientationInView(point, inPort, direction), E_UNEXPECTED);
    return S_OK;
}
