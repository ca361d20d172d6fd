#include "ZemMathVector2D.h"

namespace {
/// The sine below which two vectors are parallel: far above rounding noise, far below any angle that is meant.
constexpr double kParallelSine = 1e-9;
}

double ZemMathVector2D::GetAngleTo(const ZemMathVector2D& other) const
{
    const double sine = Cross(*this, other);
    const double cosine = Dot(*this, other);
    if (sine == 0) return cosine < 0 ? ZemPI : 0;
    const double angle = std::atan2(sine, cosine);
    return angle == -ZemPI ? ZemPI : angle;
}

double ZemMathVector2D::AngleTo(const ZemMathVector2D& other) const
{
    return GetAngleTo(other) / ZemPIBY2 * 90;
}

bool ZemMathVector2D::IsParallel(const ZemMathVector2D& other) const
{
    return std::abs(Cross(*this, other)) <= kParallelSine * Norm() * other.Norm();
}
