#include "services/EndGeometry.h"

#include "ZemIOrvRouteAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvViewPositioningServices.h"
#include "ports/Directions.h"
#include "ports/Stacking.h"

using Positioning = ZemOrvViewPositioningServices;

namespace {

HRESULT ReadPositionOfFreeEnd(const RouteEnd& end, ZemMathPoint2D& position)
{
    ORV_CHECK(!end.IsConnected(), E_UNEXPECTED);
    ORV_CHECK_CALL(Positioning::RetrievePositionInView(end.GetFeature(), position), E_UNEXPECTED);
    return S_OK;
}

/// Its slot when the point stacks its routes and has one for the end, else the point itself. `pointToView` is the map
/// from the frame of the point to the view. The slot is that of the end rather than of its route, so that a route with
/// both ends on the point has two slots there, as the stacking gives it, and does not shrink to one of them.
ZemMathPoint2D PositionOnPoint(const RouteEnd& end, const ZemIOrvConnectionPointAccess_var& point,
                               const ZemMathTransformation2D& pointToView)
{
    if (const std::optional<double> offset = StackingDistanceOf(point, end.GetFeature()))
        return pointToView * StackingPointAt(point, *offset);
    return Positioning::PositionInView(point, pointToView);
}

/// What `ReadEndInView` reads, with the result of reading the direction apart: `position` is read when the result is
/// a success, and `direction` then holds what could be read of it.
HRESULT ReadEndFromOnePath(const RouteEnd& end, const ZemIOrvConnectionPointAccess_var& point, ZemMathPoint2D& position,
                           ZemMathVector2D& direction, HRESULT& directionResult)
{
    if (!end.GetFeature()) return E_UNEXPECTED;
    directionResult = S_OK;
    if (!point) {
        ORV_PASS_FAILURE(ReadPositionOfFreeEnd(end, position));
        direction = {};
        end.GetFeature()->GetOrientation(direction);
        return S_OK;
    }

    ZemMathTransformation2D pointToView;
    ZemMathTransformation2D portToView;
    ORV_CHECK_CALL(Positioning::RetrieveObjectAndParentMatricesInView(point, pointToView, portToView), E_UNEXPECTED);
    position = PositionOnPoint(end, point, pointToView);
    direction = {};
    if (end.GetFeature()->GetOrientation(direction) != S_FALSE) return S_OK;

    ZemMathVector2D inPort;
    const bool isDirectionRead = SUCCEEDED(point->GetOrientation(inPort));
    directionResult = isDirectionRead ? S_OK : E_UNEXPECTED;
    ORV_CHECK(isDirectionRead, S_OK);
    direction = (HoldsDirectionInOwnFrame(point) ? pointToView : portToView) * inPort;
    return S_OK;
}

} // namespace

HRESULT ReadPositionInView(const RouteEnd& end, ZemMathPoint2D& position)
{
    if (!end.GetFeature()) return E_UNEXPECTED;
    const ZemIOrvConnectionPointAccess_var point = end.GetConnectionPoint();
    if (!point) return ReadPositionOfFreeEnd(end, position);

    ZemMathTransformation2D pointToView;
    ORV_CHECK_CALL(Positioning::RetrieveObjectMatrixInView(point, pointToView), E_UNEXPECTED);
    position = PositionOnPoint(end, point, pointToView);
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
    ORV_CHECK_CALL(DirectionOfPointInView(point, inPort, direction), E_UNEXPECTED);
    return S_OK;
}

HRESULT ReadEndInView(const RouteEnd& end, const ZemIOrvConnectionPointAccess_var& point, ZemMathPoint2D& position,
                      ZemMathVector2D& direction)
{
    HRESULT directionResult = S_OK;
    ORV_PASS_FAILURE(ReadEndFromOnePath(end, point, position, direction, directionResult));
    return directionResult;
}

HRESULT ReadEndOfPolyline(const RouteEnd& end, ZemMathPoint2D& position, ZemMathVector2D& direction)
{
    if (!end.GetFeature()) return E_UNEXPECTED;
    HRESULT directionResult = S_OK;
    return ReadEndFromOnePath(end, end.GetConnectionPoint(), position, direction, directionResult);
}
