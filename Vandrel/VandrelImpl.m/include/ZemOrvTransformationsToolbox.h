#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemResult.h"

/// Builds mirrors, rotations and scalings about a centre. The translation, where there is one, is applied last.
class VANDREL_EXPORT ZemOrvTransformationsToolbox {
public:
    /// The mirror that reverses `xAxis` and keeps `yAxis`, which are perpendicular and of any length. E_UNEXPECTED,
    /// with nothing written, for an axis without a direction.
    static HRESULT ComputeFlipXTransformation(const ZemMathPoint2D& center, const ZemMathVector2D& xAxis,
                                              const ZemMathVector2D& yAxis, const ZemMathVector2D& translation,
                                              ZemMathTransformation2D& mirror);

    /// Likewise, the mirror that keeps `xAxis` and reverses `yAxis`.
    static HRESULT ComputeFlipYTransformation(const ZemMathPoint2D& center, const ZemMathVector2D& xAxis,
                                              const ZemMathVector2D& yAxis, const ZemMathVector2D& translation,
                                              ZemMathTransformation2D& mirror);

    /// Turns counter-clockwise.
    static HRESULT ComputeRotationTransformation(const ZemMathPoint2D& center, double radians,
                                                 const ZemMathVector2D& translation, ZemMathTransformation2D& rotation);

    /// Scales both axes alike.
    static HRESULT ComputeScaleTransformation(const ZemMathPoint2D& center, double factor,
                                              ZemMathTransformation2D& scaling);
};
