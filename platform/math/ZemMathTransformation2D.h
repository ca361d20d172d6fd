#pragma once

#include "ZemMathPoint2D.h"

/// A linear map, applied to column vectors. A new one is the identity.
class ZEM_EXPORT ZemMath2x2Matrix {
public:
    constexpr ZemMath2x2Matrix() = default;

    /// From its entries, row by row.
    constexpr ZemMath2x2Matrix(double a11, double a12, double a21, double a22) : _first{a11, a21}, _second{a12, a22} {}

    /// From its columns, the images of the X and Y axes.
    constexpr ZemMath2x2Matrix(const ZemMathVector2D& first, const ZemMathVector2D& second)
        : _first{first}, _second{second}
    {
    }

    /// The counter-clockwise turn by an angle; exact for whole quarter turns.
    static ZemMath2x2Matrix Rotation(double radians);
    static constexpr ZemMath2x2Matrix Scaling(double factor) { return {factor, 0, 0, factor}; }

    constexpr void SetMatrix(const ZemMathVector2D& first, const ZemMathVector2D& second) { *this = {first, second}; }
    constexpr const ZemMathVector2D& GetFirstColumn() const { return _first; }
    constexpr const ZemMathVector2D& GetSecondColumn() const { return _second; }
    constexpr double Determinant() const { return Cross(_first, _second); }

    /// False, with `inverse` untouched, for a singular matrix.
    bool Inverse(ZemMath2x2Matrix& inverse) const;

    constexpr ZemMathVector2D operator*(const ZemMathVector2D& vector) const
    {
        return _first * vector.x + _second * vector.y;
    }
    constexpr ZemMath2x2Matrix operator*(const ZemMath2x2Matrix& other) const
    {
        return {*this * other._first, *this * other._second};
    }
    constexpr bool operator==(const ZemMath2x2Matrix&) const = default;

private:
    ZemMathVector2D _first{1, 0};
    ZemMathVector2D _second{0, 1};
};

/// An affine map. A new one is the identity; in a product the right-hand factor is applied first.
///
/// Its six coefficients are the image of the X axis, the image of the Y axis and the translation, so that (x, y) maps
/// to (c1 x + c3 y + c5, c2 x + c4 y + c6).
class ZEM_EXPORT ZemMathTransformation2D {
public:
    constexpr ZemMathTransformation2D() = default;
    constexpr explicit ZemMathTransformation2D(const ZemMathVector2D& translation) : _vector{translation} {}
    constexpr ZemMathTransformation2D(const ZemMath2x2Matrix& matrix, const ZemMathVector2D& translation)
        : _matrix{matrix}, _vector{translation}
    {
    }

    /// The linear map applied about `center`, which stays in place.
    static constexpr ZemMathTransformation2D About(const ZemMathPoint2D& center, const ZemMath2x2Matrix& matrix)
    {
        return {matrix, center.AsVector() - matrix * center.AsVector()};
    }

    static ZemMathTransformation2D FromCoef(const double coefficients[6]);
    void GetCoef(double coefficients[6]) const;
    void SetCoef(const double coefficients[6]) { *this = FromCoef(coefficients); }

    constexpr const ZemMath2x2Matrix& GetMatrix() const { return _matrix; }
    constexpr const ZemMathVector2D& GetVector() const { return _vector; }

    /// The image of (0, 0).
    constexpr ZemMathPoint2D GetOrigin() const { return {_vector.x, _vector.y}; }

    /// The map that undoes this one; the identity for a singular map.
    ZemMathTransformation2D Inverse() const;

    constexpr ZemMathVector2D operator*(const ZemMathVector2D& vector) const { return _matrix * vector; }
    constexpr ZemMathPoint2D operator*(const ZemMathPoint2D& point) const
    {
        return GetOrigin() + _matrix * point.AsVector();
    }
    constexpr ZemMathTransformation2D operator*(const ZemMathTransformation2D& other) const
    {
        return {_matrix * other._matrix, _matrix * other._vector + _vector};
    }
    constexpr bool operator==(const ZemMathTransformation2D&) const = default;

private:
    ZemMath2x2Matrix _matrix;
    ZemMathVector2D _vector;
};

inline bool IsFinite(const ZemMathTransformation2D& map)
{
    const ZemMath2x2Matrix& matrix = map.GetMatrix();
    return IsFinite(matrix.GetFirstColumn()) && IsFinite(matrix.GetSecondColumn()) && IsFinite(map.GetVector());
}
