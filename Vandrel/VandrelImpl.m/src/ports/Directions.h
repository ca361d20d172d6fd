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

/// Whether a connection point holds its direction in its own frame, as an old port that is its own connection point
/// does, rather than in the frame of the port that owns it. A route end that another end is linked to is none of these:
/// its direction is taken in the frame of its route.
bool HoldsDirectionInOwnFrame(const ZemBaseUnknown_var& point);

/// The direction `held` of a connection point, as `ZemIOrvConnectionPointAccess::GetOrientation` gives it, in the view.
HRESULT DirectionOfPointInView(const ZemBaseUnknown_var& point, const ZemMathVector2D& held, ZemMathVector2D& inView);

/// The first of `points` that looks in `direction`, within the angle tolerance. S_FALSE, with `found` null, for none.
/// An element that is no connection point is reported and passed over.
HRESULT FindByDirection(const ZemListValZemBaseUnknown_var& points, const ZemMathVector2D& direction,
                        ZemIOrvConnectionPointAccess_var& found);

/// The connection point of a port that looks in `direction`, or a new one at `position`; null on failure.
ZemBaseUnknown_var FindOrCreatePoint(const ZemBaseUnknown_var& port, const ZemMathVector2D& direction,
                                     const ZemMathPoint2D& position);
