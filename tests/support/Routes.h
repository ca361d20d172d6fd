#pragma once

// Routes for tests. Given points are in view coordinates divided by the view scale; `PointsOf` gives view coordinates.

#include "ZemHostRoutes.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvRouteFactory.h"
#include "ZemIOrvSymbolSet.h"
#include "support/Sheet.h"

using ZemHost::PointsOf;

/// A way-point route with free ends, each with the direction in which the route leaves it.
inline ZemIOrvRoute_var AddRoute(const Sheet& sheet, Point start, Vector startDirection, Point end, Vector endDirection)
{
    return ZemIOrvRouteFactory_var(sheet.view)->CreateRoute(start, startDirection, end, endDirection);
}

/// A way-point route between two ports or connection points.
inline ZemIOrvRoute_var AddRoute(const Sheet& sheet, const ZemBaseUnknown_var& from, const ZemBaseUnknown_var& to)
{
    return ZemHost::ConnectByRoute(sheet.view, from, to);
}

/// An automatic route between two ports, from the view's route builder.
inline ZemIOrvRoute_var BuildRoute(const Sheet& sheet, const ZemIOrvPort_var& from, const ZemIOrvPort_var& to,
                                   const ZemList<ZemMathLine2D>& lines = {})
{
    return ZemHost::BuildRoute(sheet.view, from, to, lines);
}

/// A route with free ends along a polyline.
inline ZemIOrvRoute_var DrawRoute(const Sheet& sheet, const Points& points, OrvVisuMode mode = OrvVisuMode::Free)
{
    return ZemHost::DrawRoute(sheet.view, points, mode);
}

inline ZemIOrvRouteDescriptionAccess_var DescriptionOf(const ZemBaseUnknown_var& route)
{
    return route;
}

inline Objects RoutesOf(const Sheet& sheet)
{
    const ZemIOrvSymbolSet_var contents = sheet.root;
    Objects routes;
    contents->GetRoutes(routes);
    return routes;
}
