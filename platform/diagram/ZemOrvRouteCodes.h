#pragma once

// The codes of routes and of the symbols on them. Their numbers are stored in documents.

/// Where the polyline of a route comes from.
enum class OrvVisuMode {
    WayPoints = 1, ///< An orthogonal path between the ends, shaped by check points.
    Straight = 2,
    Automatic = 3, ///< Free points that the router computes.
    Free = 4,      ///< Free points that the user edits.
};

/// How the polyline of a route is drawn.
enum class OrvVisuRepresentation { Polyline = 1, Bezier = 2 };

/// A direction along an axis.
enum class OrvDirectionCode { Left = 2, Up = 8, Right = 32, Down = 128, None = 5092 };

/// A stretch of a route.
enum class OrvRoutePart { Start = 1, End = 2, Middle = 3 };

/// Which segment of its route carries a symbol.
enum class OrvPositionMode { FirstSegment = 1, LastSegment = 2, MiddleSegment = 3, NumberedSegment = 4 };

/// The point of its segment from which a symbol's offset is measured; a free symbol stands where it was put.
enum class OrvSegmentAnchor { Start = 1, Middle = 2, End = 3, Free = 4 };
