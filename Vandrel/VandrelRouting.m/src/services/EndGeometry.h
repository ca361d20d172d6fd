#pragma once

// Where the polyline of a route ends, and the direction in which it leaves there, in view coordinates.
// A failure is reported, and is E_UNEXPECTED.

#include "routes/RouteEnd.h"

HRESULT ReadPositionInView(const RouteEnd& end, ZemMathPoint2D& position);
HRESULT ReadDirectionInView(const RouteEnd& end, ZemMathVector2D& direction);

/// Both, as the two above give them, from one path to the end's connection point `point`, which is what
/// `end.GetConnectionPoint()` gives.
HRESULT ReadEndInView(const RouteEnd& end, const ZemIOrvConnectionPointAccess_var& point, ZemMathPoint2D& position,
                      ZemMathVector2D& direction);

/// Both, from one path, as `ReadPositionInView` and then `ReadDirectionInView` give them: the result is that of the
/// position, while a direction that cannot be read is only reported, and left at what could be read of it.
HRESULT ReadEndOfPolyline(const RouteEnd& end, ZemMathPoint2D& position, ZemMathVector2D& direction);
