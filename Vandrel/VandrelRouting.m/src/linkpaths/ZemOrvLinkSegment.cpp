/*
 * Computes one end of an axis-parallel segment from the other. A fixed or proportional segment
 * advances by factor times length, while an aligned one takes over only the coordinate across its
 * axis.
 */
#include "ZemOrvLinkSegment.h"

#include "linkpaths/LinkGeometry.h"

using namespace linkpaths;

ZemOrvLinkSegment::ZemOrvLinkSegment(Kind kind, Direction direction, float factor, float length)
    : _direction{direction}, _length{length}, _factor{kind == Kind::FixedLength ? 1 : factor}, _kind{kind}
{
}

bool ZemOrvLinkSegment::ComputeEndPoint()
{
    return Place(_end, _start, _direction);
}

bool ZemOrvLinkSegment::ComputeStartPoint()
{
    return Place(_start, _end, Opposite(_direction));
}

void ZemOrvLinkSegment::Reverse()
{
    _direction = Opposite(_direction);
}

bool ZemOrvLinkSegment::Place(Point& point, Point from, Direction direction) const
{
    if (!IsHorizontal(direction) && !IsVertical(direction)) return false;
    if (_kind == Kind::Aligned) {
        const Axis across = Across(AxisOf(direction));
        point[across] = from[across];
        // The coordinate along the axis keeps its former value, to be settled from the other end.
        return false;
    }
    point = Advanced(from, direction, _factor * _length);
    return true;
}
