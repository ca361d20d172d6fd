#include "ZemMathLine2D.h"

namespace {
/// Parallel lines nearer than this are one line; it covers the rounding of sheet coordinates.
constexpr double kCoincidenceDistance = 1e-6;
}

ZemMathLine2D::ZemMathLine2D(const ZemMathPoint2D& origin, const ZemMathVector2D& direction) : _origin{origin}
{
    Set(origin, direction);
}

HRESULT ZemMathLine2D::Set(const ZemMathPoint2D& origin, const ZemMathVector2D& direction)
{
    // Any finite length will do, also one whose square overflows or underflows, which the normalising takes.
    if (!IsFinite(direction) || direction == ZemMathVector2D{}) return E_FAIL;
    _origin = origin;
    _direction = direction.Normalized();
    return S_OK;
}

ZemMathLine2D::Intersection ZemMathLine2D::Intersect(const ZemMathLine2D& other, ZemMathPoint2D& point) const
{
    if (_direction.IsParallel(other._direction))
        return DistanceTo(other._origin) < kCoincidenceDistance ? Intersection::Coincident : Intersection::None;
    point = PointAt(Cross(other._origin - _origin, other._direction) / Cross(_direction, other._direction));
    return Intersection::OnePoint;
}
