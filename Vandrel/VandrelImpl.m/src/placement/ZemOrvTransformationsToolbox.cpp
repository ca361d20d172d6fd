/*
 * Builds mirrors, rotations and scalings about a given center and returns them through the last
 * argument, without changing any component. Mirrors and rotations can carry a translation, which
 * acts after the turn or reflection.
 */
#include "ZemOrvTransformationsToolbox.h"

#include "ZemOrvChecks.h"

namespace {

ZemMathTransformation2D About(const ZemMathPoint2D& center, const ZemMath2x2Matrix& matrix,
                              const ZemMathVector2D& translation)
{
    // The right factor acts first. With center (1, 0), a half turn and translation (5, 0), the
    // point (2, 0) goes to (0, 0) and then to (5, 0); the center itself ends at (6, 0).
    return ZemMathTransformation2D{translation} * ZemMathTransformation2D::About(center, matrix);
}

bool HasDirection(const ZemMathVector2D& axis)
{
    // Refuses a length that is zero, subnormal, infinite or NaN, from which no unit vector can be
    // derived reliably.
    return std::isnormal(axis.Norm());
}

} // namespace

HRESULT ZemOrvTransformationsToolbox::ComputeFlipXTransformation(const ZemMathPoint2D& center,
                                                                 const ZemMathVector2D& xAxis,
                                                                 const ZemMathVector2D& yAxis,
                                                                 const ZemMathVector2D& translation,
                                                                 ZemMathTransformation2D& mirror)
{
    ORV_CHECK(HasDirection(xAxis) && HasDirection(yAxis), E_UNEXPECTED);
    const ZemMathVector2D reversed = xAxis.Normalized();
    const ZemMathVector2D kept = yAxis.Normalized();
    // For perpendicular axes this keeps the part along Y and negates the part along X. With axes
    // (1, 0) and (0, 1) the vectors are (-1, 0) and (0, 1), so about the origin (3, 2) goes to
    // (-3, 2). The matrix is symmetric, so rows and columns are interchangeable.
    mirror = About(center, {kept * kept.x - reversed * reversed.x, kept * kept.y - reversed * reversed.y}, translation);
    return S_OK;
}

HRESULT ZemOrvTransformationsToolbox::ComputeFlipYTransformation(const ZemMathPoint2D& center,
                                                                 const ZemMathVector2D& xAxis,
                                                                 const ZemMathVector2D& yAxis,
                                                                 const ZemMathVector2D& translation,
                                                                 ZemMathTransformation2D& mirror)
{
    // Swapping the axes reverses Y and keeps X: (3, 2) goes to (3, -2) about the origin.
    return ComputeFlipXTransformation(center, yAxis, xAxis, translation, mirror);
}

HRESULT ZemOrvTransformationsToolbox::ComputeRotationTransformation(const ZemMathPoint2D& center, double radians,
                                                                    const ZemMathVector2D& translation,
                                                                    ZemMathTransformation2D& rotation)
{
    rotation = About(center, ZemMath2x2Matrix::Rotation(radians), translation);
    return S_OK;
}

HRESULT ZemOrvTransformationsToolbox::ComputeScaleTransformation(const ZemMathPoint2D& center, double factor,
                                                                 ZemMathTransformation2D& scaling)
{
    // The center stays fixed: about (1, 1) a factor of 2 takes (2, 1) to (3, 1).
    scaling = ZemMathTransformation2D::About(center, ZemMath2x2Matrix::Scaling(factor));
    return S_OK;
}
