/*
 * Turns the corners of a right-angled link path into way points and back, and takes loops and
 * short segments out of such a path. Both removals first mark corners by their index in the whole
 * path, then drop them together, and then realign the rest, since joining the points on either
 * side of a gap can leave a skew step.
 */
#include "linkpaths/WayPoints.h"

#include <optional>

namespace linkpaths {
namespace {

using Marks = std::vector<bool>;

struct Step {
    Point from;
    Point to;

    // Compares exactly, which holds for coordinates copied from point to point; a step of no
    // length runs along both axes.
    bool RunsAlong(Axis axis) const { return from[Across(axis)] == to[Across(axis)]; }

    bool HasInside(Point point, Axis axis) const
    {
        return std::min(from[axis], to[axis]) < point[axis] && point[axis] < std::max(from[axis], to[axis]);
    }
};

/// The axis along which two steps run side by side, when they do.
std::optional<Axis> FindLoopAxis(const Step& a, const Step& b, Point tolerance)
{
    for (const Axis axis : {Axis::Y, Axis::X}) {
        const Axis across = Across(axis);
        if (!a.RunsAlong(axis) || !b.RunsAlong(axis) || !(Span(a.from, b.from, across) < tolerance[across])) continue;
        const bool isALonger = Span(a.from, a.to, axis) > Span(b.from, b.to, axis);
        const Step& longer = isALonger ? a : b;
        const Step& shorter = isALonger ? b : a;
        // The inside is strict, so steps that merely touch end to end, or cover the same extent,
        // are no loop.
        if (longer.HasInside(shorter.from, axis) || longer.HasInside(shorter.to, axis)) return axis;
    }
    return std::nullopt;
}

/// Marks the corners between two segments. The first and the last segment of the path stay, and take on the extent
/// of the other one.
void MarkLoop(Polyline& points, Marks& marks, std::size_t earlier, std::size_t later, Axis axis)
{
    // Both indices name the end of their segment. Inside a path, 3 and 5 mark corners 3 and 4, so
    // that 2 leads to 5. The indices differ by an even number, so corners go in even numbers and
    // the axes still alternate.
    const bool isAtStart = earlier == 1;
    const bool isAtEnd = later == points.size() - 1;
    const std::size_t before = isAtStart ? 1 : earlier - 1;
    const std::size_t after = isAtEnd ? later - 1 : later;

    for (std::size_t corner = before + 1; corner < after; ++corner) marks[corner] = true;
    // With `earlier` 1 and `later` 3, corners 2 and 3 go, and corner 1 moves along `axis` to the
    // place of 3.
    if (isAtStart) {
        if (!isAtEnd) marks[after] = true;
        points[before][axis] = points[after][axis];
    } else if (isAtEnd) {
        marks[before] = true;
        points[after][axis] = points[before][axis];
    }
}

void RemoveMarked(Polyline& points, const Marks& marks)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!marks[i]) points[kept++] = points[i];
    points.resize(kept);
}

/// Makes the first steps parallel to alternating axes again, and gives the axis of the step after them.
Axis Realign(Polyline& points, std::size_t steps, Axis axis)
{
    // Runs front to back, as each point copies from one already aligned: from X, (0, 0), (10, 1),
    // (11, 8) become (0, 0), (10, 0), (10, 8).
    for (std::size_t i = 1; i <= steps; ++i, axis = Across(axis)) points[i][Across(axis)] = points[i - 1][Across(axis)];
    return axis;
}

} // namespace

// The first and last segments give no way point, so four points give one and fewer give none.
Polyline WayPointsFromPoints(const Polyline& points)
{
    Polyline wayPoints;
    for (std::size_t i = 1; i + 2 < points.size(); ++i) wayPoints.push_back(Middle(points[i], points[i + 1]));
    return wayPoints;
}

// From (0, 0) heading right, by way point (5, 5) to (10, 10), the corners are (5, 0) and (5, 10).
Polyline PointsFromWayPoints(const OrvLinkEnd& start, const Polyline& wayPoints, Point end)
{
    Polyline points{start.point};
    Axis axis = AxisOf(start.direction);
    const auto stepTo = [&](Point target) {
        Point corner = points.back();
        corner[axis] = target[axis];
        points.push_back(corner);
        axis = Across(axis);
    };
    for (const Point wayPoint : wayPoints) stepTo(wayPoint);
    stepTo(end);
    points.push_back(end);
    return points;
}

void RemoveLoops(Polyline& points, Axis firstAxis, Point tolerance)
{
    if (points.size() < kLeastPointsToReshape) return;

    Marks marks(points.size());
    for (std::size_t earlier = 1; earlier < points.size(); ++earlier) {
        const Step step{points[earlier - 1], points[earlier]};
        for (std::size_t later = earlier + 2; later < points.size(); later += 2) {
            const std::optional<Axis> axis = FindLoopAxis(step, {points[later - 1], points[later]}, tolerance);
            if (!axis) continue;
            MarkLoop(points, marks, earlier, later, *axis);
            earlier = later;
        }
    }
    RemoveMarked(points, marks);
    Realign(points, points.size() - 1, firstAxis);
}

void RemoveShortSegments(Polyline& points, Axis firstAxis, Point tolerance)
{
    if (points.size() < kLeastPointsToReshape) return;

    Marks marks(points.size());
    for (std::size_t i = 2; i + 1 < points.size(); ++i) {
        const bool isShort = Span(points[i - 1], points[i], Axis::X) < tolerance.x &&
                             Span(points[i - 1], points[i], Axis::Y) < tolerance.y;
        // A corner already taken is not paired again, so corners go in twos and the axes still
        // alternate.
        if (isShort && !marks[i - 1]) marks[i - 1] = marks[i] = true;
    }
    RemoveMarked(points, marks);

    // The last step is aligned from its far end, which must stay where it is.
    const std::size_t lastCorner = points.size() - 2;
    const Axis across = Across(Realign(points, lastCorner, firstAxis));
    points[lastCorner][across] = points.back()[across];
}

} // namespace linkpaths
