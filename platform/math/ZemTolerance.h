#pragma once

#include "ZemMathPoint2D.h"

/// The relative equality of the 2D mathematics: u equals v when |u - v| < (|u| + offset) * factor.
struct ZemTolerance {
    double offset;
    double factor;

    bool AreEqual(double u, double v) const { return std::abs(u - v) < (std::abs(u) + offset) * factor; }
    bool AreEqual(const ZemMathPoint2D& a, const ZemMathPoint2D& b) const
    {
        return AreEqual(a.x, b.x) && AreEqual(a.y, b.y);
    }
};

constexpr ZemTolerance ZemGetDefaultTolerance()
{
    return {.offset = 1, .factor = 1e-9};
}
