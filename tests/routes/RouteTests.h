#pragma once

#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteIntersections.h"
#include "support/EventLog.h"
#include "support/Ports.h"
#include "support/Routes.h"

/// A way-point route from (0, 0) to (100, 50) whose ends face each other.
inline ZemIOrvRoute_var AddZRoute(const Sheet& sheet)
{
    return AddRoute(sheet, {0, 0}, kRight, {100, 50}, kLeft);
}

/// The polyline of that route with its vertical segment at `x`.
inline Points ZThrough(double x)
{
    return {{0, 0}, {x, 0}, {x, 50}, {100, 50}};
}

inline void AddSomeGap(const ZemIOrvRouteIntersections_var& route)
{
    route->AddGap({.x = 1, .y = 2, .size = 3, .segment = 1});
}

inline int CountGaps(const ZemIOrvRouteIntersections_var& route)
{
    return route->GetNumberOfGaps();
}
