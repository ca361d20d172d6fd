/*
 * Stores the two ends and the identifier of a segment as given.
 */
#include "ZemOrvRouteSegment.h"

ZemOrvRouteSegment::ZemOrvRouteSegment(const ZemMathPoint2D& start, const ZemMathPoint2D& end, int identifier)
    : _start{start}, _end{end}, _identifier{identifier}
{
}

ZemOrvRouteSegment::~ZemOrvRouteSegment() = default;
