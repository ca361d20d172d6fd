/*
 * Derives new polylines from a given one: a parallel at an offset, or the same route with its
 * corners chamfered or rounded. The parallel moves each point according to the headings before and
 * after it. Chamfers and arcs share one path: Reshape refuses polylines of fewer than two points,
 * WithShapedCorners walks the inner points, and a callback appends what replaces each corner. The
 * public methods check their numbers first and empty the result when they refuse them.
 */
#include "Operations.h"

#include <cmath>

using namespace routing;

namespace {

// Needs at least two points, and a result with room for as many. An open polyline has no segment
// before its first point or after its last, so each of these uses the heading of its only segment
// on both sides. A closed one uses the segment from the last point to the first there.
void Offset(PointSpan points, bool closed, double offset, std::span<Point> result)
{
    const std::size_t last = points.size() - 1;
    const Vector closing = DirectionBetween(points[last], points[0]);
    Vector arriving = closed ? closing : DirectionBetween(points[0], points[1]);
    for (std::size_t i = 0; i < last; ++i) {
        const Vector leaving = DirectionBetween(points[i], points[i + 1]);
        result[i] = OffsetCorner(points[i], arriving, leaving, offset);
        arriving = leaving;
    }
    result[last] = OffsetCorner(points[last], arriving, closed ? closing : arriving, offset);
}

struct Corner {
    Point point;
    Vector arriving;
    Vector leaving;
    // Neighbouring corners share a segment, and as each takes at most half of it, their cuts
    // cannot overlap. Segments of 10 and 4 leave a room of 2.
    double room; ///< Half the shorter of its two segments.
};

/// The polyline with each corner replaced by what `shape` appends for it. Points that make no turn disappear.
Points WithShapedCorners(const Points& points, auto shape)
{
    Points shaped{points.First()};
    for (int i = 2; i < points.Size(); ++i) {
        const Vector before = points[i] - points[i - 1];
        const Vector after = points[i + 1] - points[i];
        const Corner corner{points[i], before.Normalized(), after.Normalized(),
                            0.5 * std::min(before.Norm(), after.Norm())};
        // For unit vectors this is the sine of the turn. Both shapes divide by a value that
        // vanishes with the turn, so a straight point must not reach them.
        if (std::abs(Cross(corner.arriving, corner.leaving)) > kFine) shape(corner, shaped);
    }
    shaped.Append(points.Last());
    return shaped;
}

void AppendChamfer(const Corner& corner, double distance, Points& shaped)
{
    const Vector bisector = (corner.leaving - corner.arriving).Normalized();
    // The dot product is the sine of half the turn, which makes `distance` the gap between the
    // corner and the middle of the chamfer. A right-angled turn with distance 1 cuts 1 / 0.707 =
    // 1.414 off each segment, or less if the room is smaller.
    const double cut = std::min(distance / Dot(bisector, corner.leaving), corner.room);
    shaped.Append(corner.point - cut * corner.arriving);
    shaped.Append(corner.point + cut * corner.leaving);
}

/// A chord that spans the angle sqrt(8 tolerance / radius) leaves its arc by about the tolerance.
int ChordCount(double angle, double radius, double tolerance)
{
    constexpr int kMaxChords = 100'000; // Keeps an absurdly small tolerance from exhausting the memory.
    // Adding 1 before truncating rounds the count up and gives at least one chord. An angle of
    // 1.571, a radius of 3 and a tolerance of 0.01 give 10.6, hence 10 chords.
    const double count = angle * std::sqrt(radius / (8 * tolerance)) + 1;
    // Compared as a double, before the conversion, since a count too large for an int could not be
    // converted.
    return count < kMaxChords ? static_cast<int>(count) : kMaxChords;
}

void AppendArc(const Corner& corner, double largestRadius, double tolerance, Points& shaped)
{
    const auto& [point, arriving, leaving, room] = corner;
    const double sine = std::abs(Cross(arriving, leaving));
    const double angle = std::atan2(sine, Dot(arriving, leaving));
    const double tangentLength = std::min(largestRadius * std::tan(0.5 * angle), room);
    // The radius shrinks when the room limits the tangent. For a right-angled turn with a largest
    // radius of 5 and a room of 3, the tangent length and the radius are both 3.
    const double radius = tangentLength / std::tan(0.5 * angle);
    const Point centre = point + (leaving - arriving) * (radius / sine);
    const Vector toStart = point - tangentLength * arriving - centre;

    const int chords = ChordCount(angle, radius, tolerance);
    // Both ends of the arc are included, so n chords append n + 1 points.
    for (int chord = 0; chord <= chords; ++chord) {
        const double swept = chord * angle / chords;
        shaped.Append(centre + std::cos(swept) * toStart + std::sin(swept) * radius * arriving);
    }
}

HRESULT Reshape(const Tracer& trace, const char* title, const Points& points, Points& result, auto shape)
{
    if (points.Size() < 2) {
        result.RemoveAll();
        return trace.Error(" ERROR too short route");
    }
    result = WithShapedCorners(points, shape);
    if (trace.Replays()) {
        PrintBanner(title);
        PrintPoints(result, 1);
    }
    return S_OK;
}

} // namespace

void routing::AutoGetParallelRoute(const Tracer& trace, PointSpan points, bool closed, double offset,
                                   std::span<Point> result)
{
    trace.Enter(kPrimitives, "AutoGetParallelRoute  offset ", offset, " nbpt ", points.size(), " closed ", closed);
    // A single point has no heading, and for an empty polyline the index of the last point would
    // wrap around.
    if (points.size() < 2)
        std::ranges::copy(points, result.begin());
    else
        Offset(points, closed, offset, result);
    trace.Leave(kPrimitives, "AutoGetParallelRoute  nbpt ", result.size());
}

Points routing::ParallelRoute(const Tracer& trace, PointSpan points, bool closed, double offset)
{
    std::vector<Point> result(points.size());
    AutoGetParallelRoute(trace, points, closed, offset, result);
    return Points{std::move(result)};
}

HRESULT ZemOrvAutomaticRouting::AutoGetParallelRoute(const Points& points, const int& closed, const double& offset,
                                                     Points& result)
{
    // An infinite offset would give points that are not numbers, and one that is not a number no offset at all.
    if (!std::isfinite(offset)) {
        result.RemoveAll();
        return E_FAIL;
    }
    result = ParallelRoute(_router->trace, points, closed != 0, offset);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoChamferRoute(const Points& points, const double& distance, Points& result)
{
    // A negative distance would cut beyond the corner, back along both segments.
    if (!(distance >= 0)) {
        // The negated comparison also refuses a distance that is not a number. An infinite one
        // passes and is cut down to the room of each corner.
        result.RemoveAll();
        return E_FAIL;
    }
    return Reshape(_router->trace, " ======== CHAMFER Visualization DUMP ========", points, result,
                   [&](const Corner& corner, Points& shaped) { AppendChamfer(corner, distance, shaped); });
}

HRESULT ZemOrvAutomaticRouting::AutoCornerRoute(const Points& points, const double& radius, const double& tolerance,
                                                Points& result)
{
    // Written so that values that are not numbers are refused too. The tolerance must be above
    // zero because ChordCount divides by it.
    if (!(radius >= 0 && tolerance > 0)) {
        result.RemoveAll();
        return E_FAIL;
    }
    return Reshape(_router->trace, " ======== CORNER Visualization DUMP ========", points, result,
                   [&](const Corner& corner, Points& shaped) { AppendArc(corner, radius, tolerance, shaped); });
}
