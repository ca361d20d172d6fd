#pragma once

// Operations on the polyline of a way-point path, whose steps alternate between the two axes.

#include "linkpaths/LinkGeometry.h"

namespace linkpaths {

/// The middles of the inner segments.
Polyline WayPointsFromPoints(const Polyline& points);

/// The polyline that leaves `start` along the axis of its direction, with an inner segment through each way point.
Polyline PointsFromWayPoints(const OrvLinkEnd& start, const Polyline& wayPoints, Point end);

/// Cuts out what lies between two overlapping segments that are closer than the tolerance across their axis.
void RemoveLoops(Polyline& points, Axis firstAxis, Point tolerance);

/// Removes the inner segments that are shorter than the tolerance.
void RemoveShortSegments(Polyline& points, Axis firstAxis, Point tolerance);

/// A shorter polyline has no pair of corners to spare or to move.
inline constexpr std::size_t kLeastPointsToReshape = 5;

} // namespace linkpaths
