/*
 * Answers which side of two parallel boundaries a point lies on, and by what value, ratio and
 * direction the stretch moves one of them. The sign of a sine gives the side, and one shared
 * margin decides who owns a boundary, so on the moving side the two point tests complement each
 * other. The getters leave their output untouched where there is nothing to compute.
 */
#include "stretching/ZemOrvStretchMediator.h"

#include "ZemTamTolerances.h"

namespace {

constexpr double kLeastSine = ZemTamTolerances{}.GetTolerance(TamToleranceType::Angle);

/// The sine of the angle from a boundary to a point: above 0 over it or to its right, and 0 on it.
double SideOf(const ZemMathLine2D& boundary, const ZemMathPoint2D& point)
{
    if (boundary.DistanceTo(point) <= kOnBoundary) return 0;
    return Cross(boundary.GetDirection(), (point - boundary.GetOrigin()).Normalized());
}

/// By how much a point must be inside a boundary to lie in the zone.
double Margin(bool isZoneClosed)
{
    // Closed gives the boundary to the zone, open gives it to the movable area. On the top-right
    // boundary SideOf is 0: closed, 0 >= kLeastSine fails and the point is not movable; open, 0 >=
    // -kLeastSine holds and it is.
    return isZoneClosed ? -kLeastSine : kLeastSine;
}

} // namespace

ZemOrvStretchMediator::ZemOrvStretchMediator(OrvStretchArea area, double value, const ZemMathLine2D& topRight,
                                             const ZemMathLine2D& bottomLeft, int behavior)
    : _topRight{topRight}, _bottomLeft{bottomLeft}, _value{value}, _area{area}, _behavior{behavior}
{
}

bool ZemOrvStretchMediator::IsPointInMovableArea(const ZemMathPoint2D& point, bool isZoneClosed)
{
    if (DirectionOf(_area) == OrvStretchDirection::None) return false;
    if (MovesTopRight(_area)) return SideOf(_topRight, point) >= -Margin(isZoneClosed);
    return SideOf(_bottomLeft, point) <= Margin(isZoneClosed);
}

bool ZemOrvStretchMediator::IsPointBetweenBoundaries(const ZemMathPoint2D& point, bool isZoneClosed)
{
    return SideOf(_topRight, point) < -Margin(isZoneClosed) && SideOf(_bottomLeft, point) > Margin(isZoneClosed);
}

HRESULT ZemOrvStretchMediator::GetStretchRatio(double& ratio)
{
    const double zone = _bottomLeft.DistanceTo(_topRight.GetOrigin());
    // A zone of 10 with value 5 gives 1.5, and with value -15 gives 0.5, since the sign is
    // dropped. Coinciding boundaries leave the caller's ratio as it was, still with S_OK, so
    // callers must initialize it.
    if (zone != 0) ratio = std::abs((zone + _value) / zone);
    return S_OK;
}

HRESULT ZemOrvStretchMediator::GetStretchValue(double& value)
{
    value = _value;
    return S_OK;
}

HRESULT ZemOrvStretchMediator::GetDirection(ZemMathVector2D& direction)
{
    if (DirectionOf(_area) == OrvStretchDirection::None) return S_OK;
    ZemMathPoint2D outwards;
    outwards.*CoordinateOf(_area) = MovesTopRight(_area) ? 1 : -1;
    direction = outwards.AsVector();
    return S_OK;
}

HRESULT ZemOrvStretchMediator::GetTopRightBoundary(ZemMathLine2D& boundary)
{
    boundary = _topRight;
    return S_OK;
}

HRESULT ZemOrvStretchMediator::GetBottomLeftBoundary(ZemMathLine2D& boundary)
{
    boundary = _bottomLeft;
    return S_OK;
}
