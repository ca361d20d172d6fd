/*
 * Reads or changes one factor of a placement at a time. The getters hand a computed value to
 * `Read`, which writes it only if the placement is valid. The setters build a whole new placement
 * and hand it to `Change`, which stores it only if the new one is valid, so a refused change
 * leaves the old one as it was.
 */
#include "ZemTamPositioningToolbox.h"

namespace {

using Placement = ZemTamPositioningToolbox::Placement;

/// A length this near to 1 is the rounding of a rotation, not a scale.
constexpr double kUnitLengthNoise = 1e-12;

bool IsValid(const Placement& placement)
{
    // `isnormal` refuses more than zero: a scale of 1e-160 on both axes has the determinant
    // 1e-320, which is subnormal and counts as singular.
    return IsFinite(placement) && std::isnormal(placement.GetMatrix().Determinant());
}

// The caller computes `value` before this check, so for an invalid placement it may be
// meaningless; it is then dropped and `result` stays untouched.
template <class Value>
HRESULT Read(const Placement& placement, Value value, Value& result)
{
    if (!IsValid(placement)) return E_FAIL;
    result = value;
    return S_OK;
}

HRESULT Change(Placement& placement, const Placement& changed)
{
    return Read(changed, changed, placement);
}

double AngleOf(const Placement& placement)
{
    return ZemMathVector2D{1, 0}.GetAngleTo(placement.GetMatrix().GetFirstColumn());
}

double ScaleOf(const ZemMathVector2D& axis)
{
    const double length = axis.Norm();
    // Without the snap, a rotation whose column has the length 1 + 2e-16 would not read as exactly
    // 1. A real scale such as 1.000001 passes unchanged.
    return std::abs(length - 1) <= kUnitLengthNoise ? 1 : length;
}

} // namespace

HRESULT ZemTamPositioningToolbox::CheckMatrix(const Placement& placement)
{
    return IsValid(placement) ? S_OK : E_FAIL;
}

HRESULT ZemTamPositioningToolbox::GetTranslation(const Placement& placement, double& x, double& y)
{
    // This result can be ignored: the next call checks the same placement, so x and y are written
    // both or not at all.
    Read(placement, placement.GetVector().x, x);
    return Read(placement, placement.GetVector().y, y);
}

HRESULT ZemTamPositioningToolbox::SetTranslation(Placement& placement, double x, double y)
{
    return Change(placement, {placement.GetMatrix(), {x, y}});
}

HRESULT ZemTamPositioningToolbox::GetRotation(const Placement& placement, double& angle)
{
    return Read(placement, AngleOf(placement), angle);
}

HRESULT ZemTamPositioningToolbox::SetRotation(Placement& placement, double angle)
{
    // Only the difference is turned: from 0.5 to 2 radians it is 1.5. Multiplying from the left
    // turns both axes alike, which keeps their lengths and the mirror.
    const ZemMath2x2Matrix turn = ZemMath2x2Matrix::Rotation(angle - AngleOf(placement));
    return Change(placement, {turn * placement.GetMatrix(), placement.GetVector()});
}

HRESULT ZemTamPositioningToolbox::GetScaleX(const Placement& placement, double& scale)
{
    return Read(placement, ScaleOf(placement.GetMatrix().GetFirstColumn()), scale);
}

HRESULT ZemTamPositioningToolbox::GetScaleY(const Placement& placement, double& scale)
{
    return Read(placement, ScaleOf(placement.GetMatrix().GetSecondColumn()), scale);
}

HRESULT ZemTamPositioningToolbox::SetScale(Placement& placement, double factorX, double factorY)
{
    // Multiplying from the right scales the columns, so factors add to what is there: a scale of 2
    // with a factor of 3 becomes 6. A factor of 0 makes the determinant 0 and is refused; a single
    // negative one toggles the mirror.
    return Change(placement, {placement.GetMatrix() * ZemMath2x2Matrix{factorX, 0, 0, factorY}, placement.GetVector()});
}

HRESULT ZemTamPositioningToolbox::GetFlip(const Placement& placement, bool& isMirrored)
{
    return Read(placement, placement.GetMatrix().Determinant() < 0, isMirrored);
}
