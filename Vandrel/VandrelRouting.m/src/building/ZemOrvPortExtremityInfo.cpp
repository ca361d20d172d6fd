/*
 * Asks the port for position and direction at each call; without a port both stay as
 * default-constructed.
 */
#include "ZemOrvPortExtremityInfo.h"

ZemMathPoint2D ZemOrvPortExtremityInfo::GetPos() const
{
    ZemMathPoint2D position;
    if (_port) _port->GetPositionInView(position);
    return position;
}

ZemMathVector2D ZemOrvPortExtremityInfo::GetDir() const
{
    ZemMathVector2D direction;
    if (_port) _port->GetOrientationInView(direction);
    return direction;
}
