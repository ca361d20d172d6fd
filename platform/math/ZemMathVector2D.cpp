#include "ZemMathVector2D.h"

namespace {
/// The sine below which two vectors are parallel: far above rounding noise, far below any angle that is meant.
constexpr double kParallelSine = 1e-9;
}

double ZemMathVector2D::GetAngleTo(const ZemMathVector2D& other) const
{
    // The turn does not depend on the lengths, which must not overflow or underflow the products.
    const ZemMathVector2D first = Measurable();
    const ZemMathVector2D second = other.Measurable();
    const double sine = Cross(first, second);
    const double cosine = Dot(first, second);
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
    // As for the turn.
    const ZemMathVector2D first = Measurable();
    const ZemMathVector2D second = other.Measurable();
    return std::abs(Cross(first, second)) <= kParallelSine * first.Norm() * second.Norm();
}
