/*
 * Tells whether two segments collide and, if so, which way and how far an element's box has to
 * move to clear the second one. CrossOrRunClose decides on the collision, and WayOffLine then
 * measures the whole box, not just the first segment, against the obstacle's line.
 */
#include "Operations.h"
#include "Segment.h"
#include "Traces.h"

namespace edition {
namespace {

// Looks at positions along the other segment only; the distance sideways is the caller's to check.
bool HasEndBeside(const Segment& segment, const Segment& other)
{
    return other.Surrounds(other.PositionOf(segment.start)) ||
           other.Surrounds(other.PositionOf(segment.At(segment.length)));
}

bool CrossOrRunClose(const Segment& a, const Segment& b, double width)
{
    // Settles all lines that meet, and segments that merely touch at an end do not count. Parallel
    // ones go on to the next line.
    if (const auto meeting = MeetLines(a, b)) return a.Surrounds(meeting->onFirst) && b.Surrounds(meeting->onSecond);
    // Both ways round are needed: a segment from 0 to 10 has no end beside one from 2 to 4, but
    // the reverse holds.
    return std::abs(a.OffsetOf(b.start)) < width - _EditLengthTolerance && (HasEndBeside(a, b) || HasEndBeside(b, a));
}

/// The shorter way for a box to get off the line of a segment; none when it does not straddle that line.
std::optional<Collision> WayOffLine(const Box& box, const Segment& line)
{
    const auto [rightmost, leftmost] = std::minmax({line.OffsetOf(box.low), line.OffsetOf({box.low.x, box.high.y}),
                                                    line.OffsetOf({box.high.x, box.low.y}), line.OffsetOf(box.high)});
    // Corner offsets from -2 to 6 give a move of 2 to the left. Offsets from 1 to 6 give a
    // distance of -1, hence no move.
    const Collision way = leftmost <= std::abs(rightmost) ? Collision{RightNormal(line.direction), leftmost}
                                                          : Collision{LeftNormal(line.direction), -rightmost};
    return way.distance > _EditLengthTolerance ? std::optional{way} : std::nullopt;
}

} // namespace

std::optional<Collision> EditIntersectSegments(const Sheet& sheet, int element, const Point& a1, const Point& a2,
                                               const Point& b1, const Point& b2, double width)
{
    const CallTrace trace{kVerboseExit, sheet, "EditIntersectSegments", " w ", width};
    const Segment obstacle{b1, b2};
    std::optional<Collision> collision;
    if (CrossOrRunClose({a1, a2}, obstacle, width))
        collision = WayOffLine(sheet.Element(element)._EditElementBox, obstacle);
    trace.Exit(S_OK, " inters ", collision.has_value());
    return collision;
}

} // namespace edition
