#pragma once

// What the slides, the insertion, the inversion and the split share.

#include "Operations.h"
#include "Traces.h"

namespace edition {

/// The `error` of an edit that the geometry does not allow.
inline constexpr int kErrorHeldByPort = 10;
inline constexpr int kErrorNoThroughLine = 12;
inline constexpr int kErrorSegmentVanished = 13;
inline constexpr int kErrorNoRoom = 15;
inline constexpr int kErrorPortsNotAligned = 16;

inline constexpr const char* kSlideNeedsExplicitMode = " ERROR slide operator incompatible with implicit constraints";
inline constexpr const char* kEditNeedsExplicitMode = " ERROR operator incompatible with implicit constraints";

/// Refuses an edit for its arguments, and empties its result lists.
template <class... Items>
[[nodiscard]] HRESULT RefuseEdit(const Sheet& sheet, Ids& impactedIds, ZemRawCollint& errorDiags, const Items&... text)
{
    impactedIds.RemoveAll();
    errorDiags.RemoveAll();
    return Refuse(sheet, text...);
}

inline bool IsDrawnRoute(const Sheet& sheet, int id)
{
    return sheet.IsRoute(id) && sheet.RoutePoints(id).SegmentCount() > 0;
}

/// The route of a port that has exactly one; else 0.
inline int OnlyRouteAt(const Sheet& sheet, int port)
{
    const std::vector<int> routes = sheet.RoutesAt(port);
    return routes.size() == 1 ? routes.front() : 0;
}

/// The point of a route that is nearest to another.
struct Projection {
    int segment = 0;
    double position = 0; ///< The distance from the start of that segment.
    Point point;
    bool atRouteEnd = false;
};

/// A point close to the end of an inner segment counts as the start of the next. None when the route has no length.
std::optional<Projection> EditProjectPointOnRoute(const Sheet& sheet, int route, const Point& point);

/// Extracts the constraints of the two routes on either side of a symbol; stops at a failure.
HRESULT HoldShapes(Sheet& sheet, int firstRoute, int secondRoute);

/// Whether exactly one pair of opposite ports, each with one route, lets a symbol slide about along `direction`.
HRESULT EditCheckSlideSymbol(const Sheet& sheet, int symbol, const Vector& direction, bool& canSlide);

} // namespace edition
