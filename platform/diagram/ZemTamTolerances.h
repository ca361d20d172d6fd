#pragma once

enum class TamToleranceType {
    Pick = 0,     ///< How far from a segment a point still lies on it.
    Distance = 1, ///< How far apart two points are still one.
    LeastGap = 2, ///< The least room that a shrink must leave.
    Angle = 4,    ///< How far apart two directions are still one, in radians.
};

/// The tolerances of the diagram framework. Lengths are in sheet units times the factor.
class ZemTamTolerances {
public:
    constexpr explicit ZemTamTolerances(double factor = 1) : _factor{factor} {}

    constexpr double GetTolerance(TamToleranceType type) const
    {
        switch (type) {
        case TamToleranceType::Pick: return 0.5 * _factor;
        case TamToleranceType::Distance: return 1e-5 * _factor;
        case TamToleranceType::LeastGap: return 1e-3 * _factor;
        case TamToleranceType::Angle: break;
        }
        return 1e-6;
    }

private:
    double _factor;
};
