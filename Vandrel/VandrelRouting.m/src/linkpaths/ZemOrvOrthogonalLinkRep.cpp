/*
 * Builds an orthogonal path between two ends in two stages. SetExtremities chooses a list of
 * segments from the directions and relative position of the ends, or keeps the present list, and
 * lays it out between them; ComputePath then only strings the laid-out points into the polyline,
 * so it has to come afterwards. The last segment runs into the end, against the direction of that
 * end.
 */
#include "ZemOrvOrthogonalLinkRep.h"

#include "linkpaths/LinkGeometry.h"

using namespace linkpaths;
using enum OrvDirectionCode;

namespace {

using Segment = ZemOrvLinkSegment;
using Segments = std::vector<Segment>;

/// Ends that are no farther apart on either axis need no path.
constexpr float kLeastSpan = 1;

Segment Fixed(Direction direction, float length = kStubLength)
{
    return {Segment::Kind::FixedLength, direction, 1, length};
}

Segment Aligned(Direction direction)
{
    return {Segment::Kind::Aligned, direction, 1, 0};
}

Segment HalfSpan(Direction direction)
{
    return {Segment::Kind::Proportional, direction, 0.5f, 0};
}

/// A U between ends that face the same way, with the stub at the end that lies farther out.
Segments SameWay(Point start, Point end, Direction out)
{
    const Axis axis = AxisOf(out);
    const bool isEndBeyond = end[axis] > start[axis];
    // Farther out means a larger y for Up, as y grows upwards, and a larger x for Right.
    const bool isStartOuter = out == Up ? start.y > end.y : out == Right ? !isEndBeyond : isEndBeyond;
    const Segment crossing = Aligned(Towards(start, end, Across(axis)));
    if (isStartOuter) return {Fixed(out), crossing, Aligned(Opposite(out))};
    // From (0, 0) to (50, 30), both facing Right, the path goes right to x = 50 + stub, up to y =
    // 30 and left into the end.
    return {Aligned(out), crossing, Fixed(Opposite(out))};
}

/// A Z between ends that face each other, an S between ends that face away. `out` is left or up.
Segments OppositeWays(Point start, Point end, Direction out)
{
    const Axis across = Across(AxisOf(out));
    const Direction sideways = Towards(start, end, across);
    const bool isEndBehind = out == Left ? end.x > start.x : start.y > end.y;
    if (!isEndBehind) return {HalfSpan(out), Aligned(sideways), HalfSpan(out)};
    // From (0, 0) facing Left to (100, 40) facing Right: a stub to the left, up 20, right to x =
    // 100 + stub, up the remaining 20 and left into the end.
    return {Fixed(out), Fixed(sideways, Span(start, end, across) / 2), Aligned(Opposite(out)), Aligned(sideways),
            Fixed(out)};
}

/// An L, or a detour of four segments, from a horizontal direction into an end with a vertical one.
Segments RoundCorner(Point start, Direction out, Point end, Direction endDirection)
{
    const Direction in = Opposite(endDirection);
    const Direction toStub = Towards(start, Advanced(end, endDirection, kStubLength), Axis::Y);
    const bool isEndAhead = out == Left ? start.x - kStubLength > end.x : end.x > start.x + kStubLength;
    // Without more than a stub's length of room ahead, the path steps out, crosses to the level of
    // the end's stub and comes back over the end.
    if (!isEndAhead) return {Fixed(out), Aligned(toStub), Aligned(Opposite(out)), Fixed(in)};

    // Whether the path can run straight into the end after one corner; coming down into it, the
    // start must also lie more than a stub above.
    const bool facesStart = in == Down    ? start.y > end.y + kStubLength
                            : out == Left ? start.y <= end.y
                                          : start.y < end.y;
    if (facesStart) return {Aligned(out), Aligned(in)};
    return {HalfSpan(out), Aligned(toStub), in == Down ? HalfSpan(out) : Aligned(out), Fixed(in)};
}

Segments ReverseSegments(Segments segments)
{
    std::ranges::reverse(segments);
    // Only directions are turned, not points, so this has to happen before the layout.
    for (Segment& segment : segments) segment.Reverse();
    return segments;
}

} // namespace

Segments ZemOrvOrthogonalLinkRep::CreateSegments(const OrvLinkEnd& start, const OrvLinkEnd& end)
{
    if (Span(start.point, end.point, Axis::X) <= kLeastSpan && Span(start.point, end.point, Axis::Y) <= kLeastSpan)
        return {};
    // The shapes below exist only for the four axis directions, which also ensures that the swap
    // at the bottom happens once at most.
    for (const Direction direction : {start.direction, end.direction})
        if (!IsHorizontal(direction) && !IsVertical(direction)) return {};

    if (end.direction == start.direction) return SameWay(start.point, end.point, start.direction);
    if (end.direction == Opposite(start.direction)) {
        if (start.direction == Left || start.direction == Up)
            return OppositeWays(start.point, end.point, start.direction);
    } else if (IsHorizontal(start.direction)) {
        return RoundCorner(start.point, start.direction, end.point, end.direction);
    }
    // What remains is Right to Left, Down to Up, or vertical to horizontal. With the ends swapped
    // each is a case handled above, and the result is turned round to run from the start again.
    return ReverseSegments(CreateSegments(end, start));
}

void ZemOrvOrthogonalLinkRep::AddSegment(Segment::Kind kind, Direction direction, float factor, float length)
{
    _segments.emplace_back(kind, direction, factor, length);
}

void ZemOrvOrthogonalLinkRep::SetExtremities(OrvLinkEnd start, OrvLinkEnd end)
{
    if (start.point == end.point && !(start.isFixed && end.isFixed)) MoveApart(start, end);
    // Both this test and MoveApart compare with the former ends, so the new ones are stored only
    // afterwards, yet before the layout, which reads them.
    if (!CanKeepSegments(start, end)) _segments = CreateSegments(start, end);
    ZemOrvBaseLinkRep::SetExtremities(start, end);
    LayOutSegments();
}

/// Of an existing path, the end that was dragged onto the other goes back along x.
void ZemOrvOrthogonalLinkRep::MoveApart(OrvLinkEnd& start, OrvLinkEnd& end) const
{
    if (_segments.empty())
        end.point.x += _start.direction == Left ? kStubLength : -kStubLength;
    else if (start.point.x == _start.point.x)
        end.point.x = _end.point.x;
    else
        start.point.x = _start.point.x;
}

bool ZemOrvOrthogonalLinkRep::CanKeepSegments(const OrvLinkEnd& start, const OrvLinkEnd& end) const
{
    const auto keepsSide = [&](Direction direction) {
        const Axis axis = AxisOf(direction);
        return Towards(start.point, end.point, axis) == Towards(_start.point, _end.point, axis);
    };
    // The count is that for the former ends: it differs when the list has since been replaced by
    // one with more or fewer segments, and such a list is not reused.
    return !_segments.empty() && start.direction == _start.direction && end.direction == _end.direction &&
           keepsSide(start.direction) && keepsSide(end.direction) &&
           CreateSegments(_start, _end).size() == _segments.size();
}

/// Each pass carries what one end fixes as far as it reaches; an aligned segment needs both.
void ZemOrvOrthogonalLinkRep::LayOutSegments()
{
    if (_segments.empty()) return;

    Point reached = _start.point;
    for (Segment& segment : _segments) {
        // Measured at each layout, so that the halves follow the ends even when the segments are
        // kept.
        if (segment.GetKind() == Segment::Kind::Proportional)
            segment.SetLength(Span(_start.point, _end.point, AxisOf(segment.GetDirection())));
        segment.SetStartPoint(reached);
        segment.ComputeEndPoint();
        reached = segment.GetEndPoint();
    }

    // Going back, an aligned segment gets its other coordinate. For two aligned segments from (0,
    // 0) right and up to (50, 30), the first pass fixes the corner's y = 0 and this one its x =
    // 50.
    reached = _end.point;
    for (auto segment = _segments.rbegin(); segment != _segments.rend(); ++segment) {
        segment->SetEndPoint(reached);
        segment->ComputeStartPoint();
        reached = segment->GetStartPoint();
    }
    // A first segment with a length has just had its start computed back from its corner; the path
    // must begin exactly at the given point.
    _segments.front().SetStartPoint(_start.point);
}

HRESULT ZemOrvOrthogonalLinkRep::ComputePath()
{
    // Without segments the polyline is the start alone, which gives UpdateBoundingBox the point it
    // needs while GetPoints reports no path.
    _polyline = {_segments.empty() ? _start.point : _segments.front().GetStartPoint()};
    for (const Segment& segment : _segments) _polyline.push_back(segment.GetEndPoint());
    UpdateBoundingBox();
    return S_OK;
}
