#pragma once

#include "ZemIOrvConnectionPointAccess.h"

/// Where the connection point of a new port looks, in the frame of the port.
inline constexpr ZemMathVector2D kDefaultPortDirection{0, 1};

/// Whether a connection point can be given this direction.
inline bool IsDirection(const ZemMathVector2D& vector)
{
    return IsFinite(vector) && vector != ZemMathVector2D{};
}

/// Reads the direction that a connection point, an old port or a route end stores; S_FALSE when it has none.
HRESULT ReadOrientation(const ZemBaseUnknown_var& feature, ZemMathVector2D& direction);

/// The first of `points` that looks in `direction`, within the angle tolerance. S_FALSE, with `found` null, for none.
/// An element that is no connection point is reported and passed over.
HRESULT FindByDirection(const ZemListValZemBaseUnknown_var& points, const ZemMathVector2D& direction,
                        ZemIOrvConnectionPointAccess_var& found);

/// The connection point of a port that looks in `direction`, or a new one at `position`; null on failure.
ZemBaseUnknown_var FindOrCreatePoint(const ZemBaseUnknown_var& port, const ZemMathVector2D& direction,
                                     const ZemMathPoint2D& position);
