/*
 * Builds rotations, inverts linear and affine maps and converts affine ones to and from six
 * numbers; the affine inverse rests on the matrix inverse.
 */
#include "ZemMathTransformation2D.h"

#include <initializer_list>

namespace {
/// What is left of the sine or cosine of a whole quarter turn, since pi is not a double.
constexpr double kQuarterTurnNoise = 1e-14;

double WithoutNoise(double value)
{
    // The cosine of ZemPIBY2 comes out near 6e-17 and becomes 0 here.
    return std::abs(value) < kQuarterTurnNoise ? 0 : value;
}
} // namespace

ZemMath2x2Matrix ZemMath2x2Matrix::Rotation(double radians)
{
    const ZemMathVector2D xAxis{WithoutNoise(std::cos(radians)), WithoutNoise(std::sin(radians))};
    return {xAxis, LeftNormal(xAxis)};
}

bool ZemMath2x2Matrix::Inverse(ZemMath2x2Matrix& inverse) const
{
    const double determinant = Determinant();
    if (determinant == 0) return false;
    // Columns (2, 0) and (0, 4) have determinant 8 and give (0.5, 0) and (0, 0.25).
    inverse = {ZemMathVector2D{_second.y, -_first.y} / determinant,
               ZemMathVector2D{-_second.x, _first.x} / determinant};
    return true;
}

ZemMathTransformation2D ZemMathTransformation2D::FromCoef(const double coefficients[6])
{
    const double* c = coefficients;
    return {{{c[0], c[1]}, {c[2], c[3]}}, {c[4], c[5]}};
}

void ZemMathTransformation2D::GetCoef(double coefficients[6]) const
{
    for (const ZemMathVector2D& column : {_matrix.GetFirstColumn(), _matrix.GetSecondColumn(), _vector}) {
        *coefficients++ = column.x;
        *coefficients++ = column.y;
    }
}

ZemMathTransformation2D ZemMathTransformation2D::Inverse() const
{
    ZemMath2x2Matrix inverse;
    if (!_matrix.Inverse(inverse)) return {};
    // Solving q = M p + v for p gives M⁻¹ q - M⁻¹ v, hence the negated translation.
    return {inverse, -(inverse * _vector)};
}
