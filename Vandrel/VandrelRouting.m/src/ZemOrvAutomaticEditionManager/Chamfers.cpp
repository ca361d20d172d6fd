// Where routes share a stretch, a chamfer shows which way each of them comes or goes.

#include "Operations.h"
#include "RouteIndex.h"
#include "Segment.h"
#include "Traces.h"

namespace edition {
namespace {

/// A corner, and the unit directions in which the route arrives there and leaves.
struct Corner {
    Point point;
    Vector incoming;
    Vector outgoing;
};

/// Whether another route that leaves a corner by `way` does not keep to `own`, a leg of the corner seen from its tip.
/// A route that ends at the corner has no way to leave by, and parts from nothing.
bool PartsFrom(const Vector& own, const std::optional<Vector>& way)
{
    return way && (std::abs(Cross(own, *way)) > _EditLengthTolerance || Dot(own, *way) < 0);
}

/// Whether a segment of another route runs along one leg of the corner while that route does not turn with it.
bool ChangesOverlap(const Corner& corner, const PointRange& other, int index)
{
    const Segment segment{other, index};
    const bool alongOutgoing = AreParallel(corner.outgoing, segment.direction);
    const bool alongIncoming = std::abs(Cross(corner.incoming, segment.direction)) < _EditLengthTolerance;
    if (!(alongOutgoing || alongIncoming) || !IsOnLine(corner.point, segment.start, segment.direction)) return false;

    const double position = segment.PositionOf(corner.point);
    if (segment.Surrounds(position)) return true;
    const bool startsHere = IsSameLength(position, 0);
    if (!startsHere && !IsSameLength(position, segment.length)) return false;

    // From here on all directions point away from the corner.
    const Vector along = startsHere ? segment.direction : -segment.direction;
    std::optional<Vector> onward;
    if (startsHere && index > 1) onward = -other.Direction(index - 1);
    if (!startsHere && index < other.SegmentCount()) onward = other.Direction(index + 1);

    if (!alongOutgoing) return PartsFrom(corner.outgoing, onward);
    return Dot(along, corner.outgoing) < 0 || PartsFrom(-corner.incoming, onward);
}

bool ChangesOverlap(const Corner& corner, const PointRange& other)
{
    for (int segment = 1; segment <= other.SegmentCount(); ++segment)
        if (ChangesOverlap(corner, other, segment)) return true;
    return false;
}

/// Whether the route joins or leaves another at one of its points.
bool EditRetrieveOverlap(const Sheet& sheet, RouteIndex& routes, int route, int index)
{
    const CallTrace trace{kVerbose, sheet, "EditRetrieveOverlap", " route ", route, "  segment ", index};
    const PointRange points = sheet.RoutePoints(route);
    const Corner corner{points[index], points.Direction(index - 1), points.Direction(index)};
    const Box around = Box{corner.point, corner.point}.Grown(_EditLengthTolerance);
    const bool changes = std::ranges::any_of(routes.Near(around), [&](int other) {
        return other != route && ChangesOverlap(corner, sheet.RoutePoints(other));
    });
    trace.ExitAs(S_OK, "EditRetrieveOverlap  hr ", S_OK);
    return changes;
}

/// Keeps the constraints of a route on their segments and vertices when a point comes or goes after point `index`.
void ShiftConstraints(Sheet& sheet, int route, int index, int shift)
{
    for (const int id : sheet.ConstraintsOf(route)) {
        ConstraintRow& constraint = sheet.constraints[id];
        for (int* held : {&constraint._EditCstSegment, &constraint._EditCstVertex})
            if (*held > index) *held += shift;
    }
}

/// Answers whether a point was added. A leg too short for the chamfer becomes the diagonal itself.
bool CutCorner(Points& points, int index, double size, bool previousIsCutToo)
{
    const Point tip = points[index];
    const Segment back{tip, points[index - 1]};
    const Segment ahead{tip, points[index + 1]};
    if (AreParallel(back.direction, ahead.direction)) return false;

    const double shorterLeg = std::min(back.length, ahead.length);
    if (!previousIsCutToo && shorterLeg - _EditLengthTolerance <= size) {
        points[index] =
            ahead.length - _EditLengthTolerance > back.length ? ahead.At(back.length) : back.At(ahead.length);
        return false;
    }
    const double cut = previousIsCutToo ? std::min(size, shorterLeg / 2) : size;
    points[index] = back.At(cut);
    points.InsertAt(index + 1, ahead.At(cut));
    return true;
}

/// Answers what the cuts changed, but for the points that they leave.
ChamferRecord CutCorners(Sheet& sheet, int route, const ZemRawCollint& corners)
{
    Points points = sheet.RoutePoints(route).Copy();
    ChamferRecord record{.cut = {}, .plain = points};
    for (int rank = corners.Size(); rank >= 1; --rank) {
        const int index = corners[rank];
        const bool previousIsCutToo = rank > 1 && corners[rank - 1] == index - 1;
        if (CutCorner(points, index, sheet._EditChamferSize, previousIsCutToo)) {
            ShiftConstraints(sheet, route, index, +1);
            record.addedAfter.insert(record.addedAfter.begin(), index);
        }
    }
    sheet.StoreRoutePoints(route, points);
    return record;
}

/// Gives a route back the points that it had before its corners were cut, and its constraints their segments.
void TakeOffRecordedChamfers(Sheet& sheet, int route, const ChamferRecord& record)
{
    if (record.plain.IsEmpty()) return;
    for (const int corner : record.addedAfter) ShiftConstraints(sheet, route, corner, -1);
    sheet.StoreRoutePoints(route, record.plain);
}

/// Undoes the chamfer that the segment from point `index` may be. Answers whether a point was removed.
bool RestoreCorner(Points& points, int index, double size)
{
    const Point from = points[index];
    const Point to = points[index + 1];
    const Segment before{from, from + DirectionBetween(points[index - 1], from)};
    const Segment after{to, to + DirectionBetween(points[index + 2], to)};

    // Between parallel neighbours a chamfer is a short leg that was tilted, to either side, by half a right angle.
    const auto tip = MeetLines(before, after);
    const auto [advance, otherLeg] = tip.value_or(Meeting{before.PositionOf(to), std::abs(before.OffsetOf(to))});
    if (!IsSameLength(advance, otherLeg) || advance >= size + _EditLengthTolerance) return false;

    points[index] = before.At(advance);
    if (tip) points.RemovePosition(index + 1);
    return tip.has_value();
}

void RestoreCorners(Sheet& sheet, int route)
{
    const PointRange stored = sheet.RoutePoints(route);
    Points points = stored.Copy();
    for (int index = 2; index < points.Size() - 1; ++index)
        if (RestoreCorner(points, index, sheet._EditChamferSize)) ShiftConstraints(sheet, route, index, -1);
    if (!std::ranges::equal(points, stored)) sheet.StoreRoutePoints(route, points);
}

} // namespace

void EditComputeChamfer(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditComputeChamfer"};

    // All corners are judged on the routes as they are before any is cut.
    RouteIndex index = RouteIndex::OfUpdatedRoutes(sheet);
    std::vector<std::pair<int, ZemRawCollint>> cuts;
    for (const int route : index.Routes()) {
        ZemRawCollint corners;
        for (int corner = 2; corner < sheet.RoutePoints(route).Size(); ++corner)
            if (EditRetrieveOverlap(sheet, index, route, corner)) corners.Append(corner);
        if (!corners.IsEmpty()) cuts.emplace_back(route, std::move(corners));
    }

    // Every route is recorded as the chamfers leave it, also one that they leave alone.
    for (const int id : sheet.elements.Numbers())
        if (sheet.IsRoute(id)) sheet.Route(id).chamfers.emplace();
    for (const auto& [route, corners] : cuts) sheet.Route(route).chamfers = CutCorners(sheet, route, corners);
    for (const int id : sheet.elements.Numbers())
        if (sheet.IsRoute(id)) sheet.Route(id).chamfers->cut = sheet.RoutePoints(id).Copy();
    trace.ExitAs(S_OK, "EditComputeChamfer ", S_OK);
}

void EditDeleteChamfer(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditDeleteChamfer"};

    // A route that is as the chamfers left it gets back exactly what they changed, so that the next edit cuts them
    // the same way when it leaves the route alone. Any other route may have come with chamfers of its own, which only
    // their shape gives away; where diagonals are allowed, nothing tells them from segments that were meant to be.
    for (const int id : sheet.elements.Numbers()) {
        if (!sheet.IsRoute(id)) continue;
        const auto record = std::exchange(sheet.Route(id).chamfers, std::nullopt);
        if (record && std::ranges::equal(sheet.RoutePoints(id), record->cut))
            TakeOffRecordedChamfers(sheet, id, *record);
        else if (!sheet.AllowsDiagonals())
            RestoreCorners(sheet, id);
    }
    trace.ExitAs(S_OK, "EditDeleteChamfer ", S_OK);
}

} // namespace edition
