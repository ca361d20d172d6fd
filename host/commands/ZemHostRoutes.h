#pragma once

// The host's commands that draw routes. `view` is a view object; a failure gives a null handle, and leaves no route.
// A route links only to ports and connection points of the view's document.

#include "ZemIOrvPort.h"
#include "ZemIOrvRoute.h"
#include "ZemMathLine2D.h"
#include "ZemMathLists.h"

namespace ZemHost {

/// A way-point route between two ports or connection points.
ZEM_EXPORT ZemIOrvRoute_var ConnectByRoute(const ZemBaseUnknown_var& view, const ZemBaseUnknown_var& from,
                                           const ZemBaseUnknown_var& to);

/// An automatic route from the view's route builder, which follows each of `lines` in turn. `outcome`, when given,
/// tells how the route was stored: S_OK, or S_FALSE when the router found no path, so that the route was left straight
/// between its ends; it is untouched when no route is made.
ZEM_EXPORT ZemIOrvRoute_var BuildRoute(const ZemBaseUnknown_var& view, const ZemIOrvPort_var& from,
                                       const ZemIOrvPort_var& to, const ZemList<ZemMathLine2D>& lines = {},
                                       HRESULT* outcome = nullptr);

/// A free or automatic route with free ends along a polyline, which is in view coordinates divided by the view scale.
ZEM_EXPORT ZemIOrvRoute_var DrawRoute(const ZemBaseUnknown_var& view, const ZemListValZemMathPoint2D& points,
                                      OrvVisuMode mode = OrvVisuMode::Free);

/// The polyline of a route, in view coordinates; none for what is no route.
ZEM_EXPORT ZemListValZemMathPoint2D PointsOf(const ZemBaseUnknown_var& route);

} // namespace ZemHost
