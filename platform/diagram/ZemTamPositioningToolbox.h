#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemResult.h"

/// Reads and changes a placement, which is translation * rotation * scale * an optional mirror across the X axis.
///
/// Every operation gives E_FAIL, with nothing changed, when the placement, or what it would become, is singular or not
/// finite. Angles are in radians.
class ZEM_EXPORT ZemTamPositioningToolbox {
public:
    using Placement = ZemMathTransformation2D;

    static HRESULT CheckMatrix(const Placement& placement);

    static HRESULT GetTranslation(const Placement& placement, double& x, double& y);
    static HRESULT SetTranslation(Placement& placement, double x, double y);

    /// The angle of the X axis, within (-pi, pi].
    static HRESULT GetRotation(const Placement& placement, double& angle);
    static HRESULT SetRotation(Placement& placement, double angle);

    /// The lengths of the axes; exactly 1 for a pure rotation.
    static HRESULT GetScaleX(const Placement& placement, double& scale);
    static HRESULT GetScaleY(const Placement& placement, double& scale);
    static HRESULT GetScale(const Placement& placement, double& scale) { return GetScaleY(placement, scale); }

    /// Multiplies the axes by their factors.
    static HRESULT SetScale(Placement& placement, double factorX, double factorY);
    static HRESULT SetScale(Placement& placement, double factor) { return SetScale(placement, factor, factor); }

    static HRESULT GetFlip(const Placement& placement, bool& isMirrored);

    /// Adds the mirror, or takes it away.
    static HRESULT SetFlip(Placement& placement) { return SetScale(placement, 1, -1); }
};
