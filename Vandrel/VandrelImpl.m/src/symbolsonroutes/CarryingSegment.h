#pragma once

// The geometry of a symbol on its segment, all in view coordinates.

#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"
#include "ZemOrvRouteCodes.h"
#include "ZemOrvRouteSegment.h"

/// From its start to its end.
inline ZemMathVector2D VectorOf(const ZemOrvRouteSegment& segment)
{
    return segment.GetEndPoint() - segment.GetStartPoint();
}

/// The point at a distance from an anchor, towards the segment's end. A free symbol counts from the start, an unknown
/// anchor from (0, 0); on a segment without length the distance moves nothing.
ZemMathPoint2D PointFromAnchor(const ZemOrvRouteSegment& segment, OrvSegmentAnchor anchor, double distance);

/// Where a point lies along a segment: -1 before its start, 1 beyond its end, and 0 beside or on it.
int LocateAlong(const ZemOrvRouteSegment& segment, const ZemMathPoint2D& point);

/// The point of the segment that is nearest to `point`.
ZemMathPoint2D NearestPointOf(const ZemOrvRouteSegment& segment, const ZemMathPoint2D& point);

/// Carries a symbol's matrix from a segment of a polyline onto the smoothed route, and turns it with the tangent.
ZemMathTransformation2D CarryOntoCurve(const ZemMathTransformation2D& matrix, const ZemOrvRouteSegment& segment,
                                       const ZemListValZemMathPoint2D& polyline);
