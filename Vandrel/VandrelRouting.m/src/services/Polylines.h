#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"
#include "services/Segments.h"

#include <span>

/// Replaces `points` by the polyline of a route, in view coordinates. E_UNEXPECTED, with a report, on failure.
HRESULT ReadPolyline(const ZemBaseUnknown_var& route, ZemListValZemMathPoint2D& points);

/// The polyline between two ends through the inner points that `description` holds as x and y.
ZemListValZemMathPoint2D PolylineBetween(const ZemMathPoint2D& start, const ZemRawColldouble& description,
                                         const ZemMathPoint2D& end);

/// An outline with its first point repeated at its end.
ZemListValZemMathPoint2D Closed(ZemListValZemMathPoint2D outline);

/// Where a polyline crosses another one, in its own order, and on which of its segments.
struct Crossings {
    /// Polylines whose boxes are further apart than this do not cross, whatever the rounding.
    static constexpr double kReach = 1e-3;

    Crossings(const ZemListValZemMathPoint2D& polyline, const ZemListValZemMathPoint2D& other);

    /// The same, from the segments of both polylines, on those of the first only that `segments` names in rising
    /// order, from 1. A caller that crosses one polyline with many makes its segments once.
    Crossings(std::span<const std::optional<geometry::Segment>> polyline, std::span<const int> segments,
              std::span<const std::optional<geometry::Segment>> other);

    ZemListValZemMathPoint2D points;
    ZemRawCollint segments;
};
