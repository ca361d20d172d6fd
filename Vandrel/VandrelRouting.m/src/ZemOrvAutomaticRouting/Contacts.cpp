#include "Contacts.h"

#include "Hashing.h"
#include "Traces.h"

namespace routing {
namespace {

/// Exceeds every slack with which the router compares rectangles.
constexpr double kSearchMargin = 2 * kCoarse;

/// The least that two segments must diverge, over the shorter of them, to cross.
constexpr double kMinDivergence = 0.02;

/// Where a contact lies along a segment, at a distance from its start.
ContactKind KindAt(const Measured& segment, double distance)
{
    if (distance < kFine) return ContactKind::AtStart;
    return distance > segment.length - kFine ? ContactKind::AtEnd : ContactKind::Inside;
}

/// How far from a segment the band of `width` around it holds the ends of another.
double ReachOfBand(double width)
{
    return width > kFine ? width - kFine : kFine;
}

bool AreOnOneBand(const Measured& a, const Measured& b, double width)
{
    const double reach = ReachOfBand(width);
    return std::abs(Cross(a.direction, b.direction)) < kCoarse && a.Across(b.from) < reach && a.Across(b.to) < reach;
}

Contact Overlap(const Tracer& trace, const Measured& a, const Measured& b)
{
    const bool sameWay = Dot(a.direction, b.direction) > 0;
    trace.Debug(kIntersections, sameWay ? " b " : " c ");
    const double begin = std::max(0.0, a.Along(sameWay ? b.from : b.to));
    const double end = std::max(0.0, std::min(a.length, a.Along(sameWay ? b.to : b.from)));
    if (!(begin < a.length && std::abs(end - begin) > kCoarse)) return {};

    trace.Debug(kIntersections, " d ");
    const auto onB = [&](const Point& point) { return std::clamp(b.Along(point) / b.length, 0.0, 1.0); };
    const Contact contact{ContactKind::Overlap, ContactKind::Overlap, begin / a.length,
                          end / a.length,       onB(a.from),          onB(a.to)};
    if (std::abs(contact.w2Max - contact.w2Min) * b.length >= kCoarse) return contact;
    trace.Debug(kIntersections, " e ");
    return {};
}

Contact Crossing(const Tracer& trace, const Measured& a, const Measured& b)
{
    trace.Debug(kIntersections, " f ");
    if (!(std::abs(Cross(b.direction, a.direction)) * std::min(a.length, b.length) > kMinDivergence)) return {};

    trace.Debug(kIntersections, " g ");
    const auto meeting = Meet({a.from, a.direction}, {b.from, b.direction});
    if (!meeting || !a.Reaches(meeting->onFirst) || !b.Reaches(meeting->onSecond)) return {};

    trace.Debug(kIntersections, " h ");
    return {.Diag1 = KindAt(a, meeting->onFirst),
            .Diag2 = KindAt(b, meeting->onSecond),
            .w1Min = meeting->onFirst / a.length,
            .w2Min = meeting->onSecond / b.length};
}

Contact OverlapOrCrossing(const Tracer& trace, const Measured& a, const Measured& b, double width)
{
    trace.Debug(kIntersections, " a ");
    return AreOnOneBand(a, b, width) ? Overlap(trace, a, b) : Crossing(trace, a, b);
}

/// The parameters of an overlap come back in terms of the given B, so they may lie outside it; at the least width that
/// lengthens B they stay in terms of the lengthened one.
Contact ContactWithLengthened(const Tracer& trace, const Measured& a, const Measured& b, const Band& band)
{
    const double before = band.Ext1 ? band.width : 0;
    const double beyond = band.Ext2 ? band.width : 0;
    const Measured lengthened{{b.from - before * b.direction, b.to + beyond * b.direction}};
    Contact contact = OverlapOrCrossing(trace, a, lengthened, band.width);
    if (contact.IsOverlap() && band.width > kFine) {
        trace.Debug(kIntersections, " reparametrization ");
        for (double* parameter : {&contact.w2Min, &contact.w2Max})
            *parameter = (lengthened.length * *parameter - before) / (lengthened.length - (before + beyond));
    }
    return contact;
}

bool IsDegenerate(const Segment& segment)
{
    return segment.Span().SquareNorm() < kCoincident;
}

/// Whether segments within two rectangles may be in contact. Settles most pairs without a square root or a division.
bool AreNear(const Rectangle& a, const Rectangle& b, double width)
{
    return AreWithin(a, b, 2 * std::abs(width) + kCoarse);
}

/// Whether two segments may be in contact, as far as their bounds tell; a degenerate one has none. A trace of the
/// steps shows them for segments far apart too.
bool MayTouch(const Tracer& trace, const Segment& a, const Segment& b, const Band& band)
{
    if (IsDegenerate(a) || IsDegenerate(b)) {
        trace.Error(IsDegenerate(a) ? " ERROR degenerated segment 1" : " ERROR degenerated segment 2");
        return false;
    }
    return trace.Debugs(kIntersections) ||
           AreNear(Rectangle::Around(a.from, a.to), Rectangle::Around(b.from, b.to), band.width);
}

Contact ContactOf(const Tracer& trace, const Measured& first, const Measured& second, const Band& band)
{
    if (band.width >= kFine && std::abs(Cross(first.direction, second.direction)) <= kFine)
        return ContactWithLengthened(trace, first, second, band);
    return OverlapOrCrossing(trace, first, second, band.width);
}

/// Traces the test of two segments, which `contactOf` measures only when they may touch.
template <class ContactOfMeasured>
Contact Traced(const Tracer& trace, const Segment& a, const Segment& b, const Band& band, ContactOfMeasured contactOf)
{
    if (trace.Debugs(kIntersections)) PrintIntersectionEntry(a, b, band);
    const Contact contact = MayTouch(trace, a, b, band) ? contactOf() : Contact{};
    if (contact && trace.Dumps()) PrintIntersectionExit(trace, a, b, band, contact);
    return contact;
}

/// The angle under which a point sees the contour, as far as the first side or corner that holds the point.
double WindingAngle(const Contour& contour, const Point& point)
{
    double angle = 0;
    for (int side = 1; side <= contour.Size(); ++side) {
        const auto [from, to] = contour.Side(side);
        if (std::min(point.SquareDistanceTo(from), point.SquareDistanceTo(to)) < kFine * kFine) break;
        const Vector toStart = DirectionBetween(point, from);
        const Vector toEnd = DirectionBetween(point, to);
        const double sine = Cross(toStart, toEnd);
        const double cosine = Dot(toStart, toEnd);
        if (std::abs(sine) < kFine && cosine < 0) break;
        angle += std::atan2(sine, cosine);
    }
    return std::abs(angle);
}

/// Whether a contour has four sides that run along the axes by turns.
bool IsRectangleAlongAxes(const Contour& contour)
{
    if (contour.Size() != 4) return false;
    const PointSpan corners = contour.Corners();
    const bool startsAlongX = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                              corners[2].y == corners[3].y && corners[3].x == corners[0].x;
    const bool startsAlongY = corners[0].x == corners[1].x && corners[1].y == corners[2].y &&
                              corners[2].x == corners[3].x && corners[3].y == corners[0].y;
    return startsAlongX || startsAlongY;
}

/// Whether a point lies so deep inside a contour that is a rectangle along the axes that the walk of `WindingAngle`
/// passes every side, and so makes a whole turn. From within, a side of length L at a distance d is seen under an angle
/// whose sine is at least d / L while d is at most L, and under less than a right angle beyond, and its corners lie
/// farther than d: the point lies twice as far from every side as the walk's tests of sides and corners reach, which
/// rounding cannot undo.
bool IsDeepInsideRectangle(const Contour& contour, const Point& point)
{
    if (!IsRectangleAlongAxes(contour)) return false;
    const Rectangle bounds = Rectangle::Around(contour.Corners());
    const double fromSidesAlongX = 2 * kFine * std::max(1.0, bounds.Width());
    const double fromSidesAlongY = 2 * kFine * std::max(1.0, bounds.Height());
    return point.y - bounds.low.y >= fromSidesAlongX && bounds.high.y - point.y >= fromSidesAlongX &&
           point.x - bounds.low.x >= fromSidesAlongY && bounds.high.x - point.x >= fromSidesAlongY;
}

/// Whether the contour turns once around the point, or not at all; neither for a point on its boundary.
std::optional<bool> Encloses(const Contour& contour, const Point& point)
{
    constexpr double kAngleSlack = 0.5;
    if (IsDeepInsideRectangle(contour, point)) return true;
    const double angle = WindingAngle(contour, point);
    if (std::abs(angle - 2 * ZemPI) < kAngleSlack) return true;
    if (angle < kAngleSlack) return false;
    return std::nullopt;
}

/// Whether a point lies outside a rectangle along the axes or on its boundary, so that `Encloses` never answers true:
/// the walk of `WindingAngle` turns, as far as it goes, by the angle between the directions to the first corner and to
/// the last one it reaches, and from such a point all corners lie to one side of a line through it, so that the walk
/// turns by half a turn at most, far less than a whole turn less its slack, whatever the rounding.
bool IsOutsideOrOnRectangle(const Contour& contour, const Point& point)
{
    if (!IsRectangleAlongAxes(contour)) return false;
    const Rectangle bounds = Rectangle::Around(contour.Corners());
    return !(bounds.low.x < point.x && point.x < bounds.high.x && bounds.low.y < point.y && point.y < bounds.high.y);
}

/// Where a point lies against a box, or, when `askedIfInternal`, only whether it is internal or not: then a point on
/// the boundary of a rectangle may be told external, and the angle under which it sees the rectangle is not measured.
Position PositionAgainst(const Router& router, const Point& point, int box, Outline outline, bool askedIfInternal)
{
    const Router::BoxPlace place = router.PlaceOfBox(box);
    const Box& found = router.BoxAt(place);
    if (found.IsErased() || !router.BoxBoundsOf(place).Grown(kFine).Contains(point)) return Position::External;

    const Contour contour = router.ContourOf(place, outline);
    // Within an inner loop a point is internal where the contour does not enclose it.
    if (askedIfInternal && found._AutoBoxStatus != BoxStatus::InnerLoop && IsOutsideOrOnRectangle(contour, point))
        return Position::External;
    const std::optional<bool> encloses = Encloses(contour, point);
    if (!encloses) return Position::Boundary;
    const bool isInnerLoop = found._AutoBoxStatus == BoxStatus::InnerLoop;
    return *encloses != isInnerLoop ? Position::Internal : Position::External;
}

bool EntersThroughSide(const Router& router, const Segment& segment, int box, const Segment& side)
{
    // A trace shows the test of every side.
    if (!router.trace.IsOn() && RunAlongOneAxis(side, segment)) return false;
    const Contact contact = AutoIntersectSegments(router.trace, side, segment);
    if (contact.Diag2 == ContactKind::AtStart || contact.Diag2 == ContactKind::AtEnd)
        return IsInternal(router, Midpoint(segment.from, segment.to), box);
    return contact.Diag1 == ContactKind::Inside && contact.Diag2 == ContactKind::Inside;
}

/// Of the many obstacles within the rectangle of a long bend, few are anywhere near its segments.
bool PassesNear(const Router& router, PointSpan polyline, PointSpan obstacle, double width)
{
    const Rectangle bounds = Rectangle::Around(obstacle);
    for (std::size_t i = 1; i < polyline.size(); ++i)
        if (AreNear(Rectangle::Around(polyline[i - 1], polyline[i]), bounds, width)) return true;
    return router.trace.IsOn();
}

bool EntersBox(const Router& router, PointSpan polyline, int box, const Router::BoxPlace& place)
{
    const Contour contour = router.ContourOf(place);
    // An inner loop is an obstacle far from its sides too.
    if (router.BoxAt(place).IsOuterLoop() && !PassesNear(router, polyline, contour.Corners(), 0)) return false;
    for (int side = 1; side <= contour.Size(); ++side)
        for (std::size_t i = 1; i < polyline.size(); ++i)
            if (EntersThroughSide(router, {polyline[i - 1], polyline[i]}, box, contour.Side(side))) return true;
    // A polyline wholly inside the box crosses no side.
    return IsInternal(router, Midpoint(polyline[0], polyline[1]), box);
}

bool FollowsRefRoute(const Router& router, PointSpan polyline, int ref)
{
    const PointSpan refPoints = router.PointsOfRef(ref);
    if (!PassesNear(router, polyline, refPoints, router._AutoWidth)) return false;
    for (int refSegment = 1; refSegment < std::ssize(refPoints); ++refSegment)
        for (std::size_t i = 1; i < polyline.size(); ++i)
            if (ContactWithRefRoute(router, Measured{{polyline[i - 1], polyline[i]}}, refPoints, refSegment)
                    .IsOverlap())
                return true;
    return false;
}

/// Whether a piece of a polyline that `area` bounds follows a segment in `index` near it.
bool FollowsNearbyRefSegment(const Router& router, const Measured& piece, const Rectangle& area, SegmentIndex index)
{
    for (const int number : RefSegmentsNear(router, Rectangle::Around(piece.from, piece.to), index)) {
        const Measured& refSegment = router.MeasuredSegmentAt(number).measured;
        if (!MayOverlap(piece, refSegment) || AreApartAcross(piece.Ends(), refSegment.Ends(), router._AutoWidth))
            continue;
        const int stored = router.StoredSegmentAt(number).ref;
        if (AreWithin(router.BoundsOfStored(stored).Grown(router._AutoWidth), area, kFine) &&
            ContactWithRefSegment(router, piece, number).IsOverlap())
            return true;
    }
    return false;
}

/// The same answer as a visit of every reference route near the polyline, without the segments of those routes that
/// are far from each of its own, or that cross them.
bool FollowsNearbyRefSegment(const Router& router, PointSpan polyline, const Rectangle& area)
{
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const Measured piece{{polyline[i - 1], polyline[i]}};
        for (const SegmentIndex index : IndexesThatMayOverlap(router, piece))
            if (FollowsNearbyRefSegment(router, piece, area, index)) return true;
    }
    return false;
}

bool FollowsAnyRefRoute(const Router& router, PointSpan polyline, const Rectangle& area)
{
    if (!router.trace.IsOn()) return FollowsNearbyRefSegment(router, polyline, area);
    for (const int ref : RefRoutesNear(router, area))
        if (AreWithin(router.RefBoundsOf(ref).Grown(router._AutoWidth), area, kFine) &&
            FollowsRefRoute(router, polyline, ref))
            return true;
    return false;
}

bool IsClear(const Router& router, PointSpan polyline)
{
    const Rectangle area = Rectangle::Around(polyline);
    BoxSearch boxes = BoxesNear(router, area);
    for (const int box : boxes)
        if (AreWithin(boxes.Bounds(), area, kFine) && !router.BoxAt(boxes.Place()).IsErased() &&
            EntersBox(router, polyline, box, boxes.Place()))
            return false;
    return !FollowsAnyRefRoute(router, polyline, area);
}

/// A hash of the bits of the points of a polyline.
std::size_t HashOfBits(PointSpan polyline)
{
    std::size_t hash = 0;
    for (const Point& point : polyline)
        hash = Mixed(Mixed(hash, std::bit_cast<std::uint64_t>(point.x)), std::bit_cast<std::uint64_t>(point.y));
    return hash;
}

/// The verdict of an earlier test of the same polyline, bit for bit, if any.
std::optional<bool> KnownClearance(const Router& router, std::size_t hash, PointSpan polyline)
{
    const Router::Clearances& known = router.clearances;
    std::optional<bool> verdict;
    known.tested.Visit(hash, [&](const auto& entry, int) {
        const PointSpan tested = Slice(known.points, entry.value.firstPoint, entry.value.pointCount);
        if (!std::ranges::equal(tested, polyline, HaveSameBits)) return true;
        verdict = entry.value.isClear;
        return false;
    });
    return verdict;
}

/// Tests a polyline once while the obstacles stay as they are. A trace shows every test.
bool IsClearOnce(const Router& router, PointSpan polyline)
{
    if (router.trace.IsOn()) return IsClear(router, polyline);
    const std::size_t hash = HashOfBits(polyline);
    if (const std::optional<bool> known = KnownClearance(router, hash, polyline)) return *known;
    const bool isClear = IsClear(router, polyline);
    Router::Clearances& clearances = router.clearances;
    clearances.tested.Insert(
        hash, {static_cast<int>(clearances.points.size()) + 1, static_cast<int>(polyline.size()), isClear});
    clearances.points.insert(clearances.points.end(), polyline.begin(), polyline.end());
    return isClear;
}

} // namespace

Contact AutoIntersectSegments(const Tracer& trace, const Segment& a, const Segment& b, const Band& band)
{
    return Traced(trace, a, b, band, [&] { return ContactOf(trace, Measured{a}, Measured{b}, band); });
}

Contact AutoIntersectSegments(const Tracer& trace, const Measured& a, const Segment& b, const Band& band)
{
    return Traced(trace, a.Ends(), b, band, [&] { return ContactOf(trace, a, Measured{b}, band); });
}

Contact AutoIntersectSegments(const Tracer& trace, const Measured& a, const Measured& b, const Band& band)
{
    return Traced(trace, a.Ends(), b.Ends(), band, [&] { return ContactOf(trace, a, b, band); });
}

bool AreApartAcross(const Segment& a, const Segment& b, double width)
{
    // Along an axis a direction is exact, and so is the distance across it, which lengthening the second segment
    // for its band leaves as it is; and segments that do not diverge cannot cross.
    const double reach = ReachOfBand(width);
    if (a.from.y == a.to.y && b.from.y == b.to.y) return std::abs(b.from.y - a.from.y) >= reach;
    if (a.from.x == a.to.x && b.from.x == b.to.x) return std::abs(b.from.x - a.from.x) >= reach;
    return false;
}

Contact ContactWithRefRoute(const Router& router, const Measured& segment, PointSpan refPoints, int refSegment)
{
    const Band band{.width = router._AutoWidth, .Ext1 = refSegment > 1, .Ext2 = refSegment + 1 < std::ssize(refPoints)};
    return AutoIntersectSegments(router.trace, segment, {refPoints[refSegment - 1], refPoints[refSegment]}, band);
}

Contact ContactWithRefSegment(const Router& router, const Measured& segment, int number)
{
    const MeasuredRefSegment& refSegment = router.MeasuredSegmentAt(number);
    const Band band{.width = router._AutoWidth, .Ext1 = refSegment.Ext1, .Ext2 = refSegment.Ext2};
    return AutoIntersectSegments(router.trace, segment, refSegment.measured, band);
}

RefCrossings::RefCrossings(const Router& router, const Measured& segment)
    : _router{router}, _segment{segment}, _axis{router.trace.IsOn() ? Axis::None : AxisOf(segment)},
      _isDegenerate{IsDegenerate(segment.Ends())}, _bounds{Rectangle::Around(segment.from, segment.to)}
{
}

bool RefCrossings::Crosses(int number) const
{
    const Measured& other = _router.MeasuredSegmentAt(number).measured;
    const Axis otherAxis = AxisOf(other);
    if (_axis == Axis::None || otherAxis == Axis::None || otherAxis == _axis)
        return static_cast<bool>(ContactWithRefSegment(_router, _segment, number));
    // Across the axes the cross product of the directions is 1 or -1, so that the segments are neither lengthened
    // for the band nor on one band, and the test of contact tests a crossing, as this test does, in the same steps.
    if (_isDegenerate || IsDegenerate(other.Ends()) ||
        !AreNear(_bounds, Rectangle::Around(other.from, other.to), _router._AutoWidth) ||
        !(std::min(_segment.length, other.length) > kMinDivergence))
        return false;
    const auto meeting = Meet({_segment.from, _segment.direction}, {other.from, other.direction});
    return meeting && _segment.Reaches(meeting->onFirst) && other.Reaches(meeting->onSecond);
}

Position AutoTestInternalPoint(const Router& router, const Point& point, int box, Outline outline)
{
    router.trace.Enter(kPrimitives, "AutoTestInternalPoint ( ", XY{point}, " ) with Box ", box, " init ",
                       static_cast<int>(outline));
    if (!router.HasBox(box)) {
        router.trace.LeaveWith(router.trace.Error(" ERROR invalid number of BBox "), kPrimitives,
                               "AutoTestInternalPoint", "   Valid ", static_cast<int>(Position::Boundary));
        return Position::Boundary;
    }
    const Position position = PositionAgainst(router, point, box, outline, false);
    if (router.trace.Debugs(kPrimitives)) PrintPointTestExit(position);
    return position;
}

bool IsInternal(const Router& router, const Point& point, int box, Outline outline)
{
    // A trace shows where the point lies.
    if (router.trace.IsOn()) return AutoTestInternalPoint(router, point, box, outline) == Position::Internal;
    return PositionAgainst(router, point, box, outline, true) == Position::Internal;
}

BoxSearch BoxesNear(const Router& router, const Rectangle& area)
{
    // A trace of the point tests shows the far boxes too.
    return {router, area.Grown(router.trace.Debugs(kPrimitives) ? Rectangle::kFar : kSearchMargin)};
}

RefSearch RefRoutesNear(const Router& router, const Rectangle& area)
{
    return {router, area.Grown(std::abs(router._AutoWidth) + kSearchMargin), RefSearch::Item::Route};
}

RefSearch RefSegmentsNear(const Router& router, const Rectangle& area, SegmentIndex index)
{
    // Segments farther apart than this have no contact (see `AreNear`).
    const Rectangle reach = area.Grown(2 * std::abs(router._AutoWidth) + kSearchMargin);
    return {router, reach, RefSearch::Item::Segment, index};
}

namespace {

/// Whether some segment of the reference routes has no direction.
bool HasUndirectedSegments(const Router& router)
{
    return router.refs->SegmentsOf(Heading::Undirected) > 0 || router.addedRefs.SegmentsOf(Heading::Undirected) > 0;
}

} // namespace

SegmentIndexes IndexesThatMayOverlap(const Router& router, const Measured& segment)
{
    SegmentIndexes indexes;
    const Axis axis = AxisOf(segment);
    if (axis != Axis::Y) indexes.Add(SegmentIndex::NearX);
    if (axis != Axis::X || HasUndirectedSegments(router)) indexes.Add(SegmentIndex::Others);
    return indexes;
}

SegmentIndexes IndexesOnlyAcross(const Router& router, const Measured& segment)
{
    SegmentIndexes indexes;
    const Axis axis = AxisOf(segment);
    if (axis == Axis::Y) indexes.Add(SegmentIndex::NearX);
    if (axis == Axis::X && !HasUndirectedSegments(router)) indexes.Add(SegmentIndex::Others);
    return indexes;
}

void RefRoutes::Index()
{
    // Each newcomer costs every search a test, and a new index costs about as much as this many searches of it.
    constexpr int kNewcomersBeforeIndex = 8;
    constexpr int kSegmentsPerNewcomer = 4;
    // The indexes of the segments hold the same numbers.
    if (refBounds.UnindexedCount() <= kNewcomersBeforeIndex &&
        BoundsOf(SegmentIndex::NearX).UnindexedCount() <= kNewcomersBeforeIndex * kSegmentsPerNewcomer)
        return;
    refBounds.Build();
    for (RectangleIndex& bounds : refSegmentBounds) bounds.Build();
}

void Router::IndexObstacles()
{
    ownBoxes.boxBounds.Build();
    refs->Index();
    addedRefs.Index();
    leftOutSet.assign(static_cast<std::size_t>(StoredRefCount()) / 64 + 1, 0);
    for (const int stored : leftOutRefs) leftOutSet[stored / 64] |= std::uint64_t{1} << (stored % 64);
}
bool AutoCheckBBox(const Router& router, PointSpan polyline)
{
    if (router.trace.Debugs(kCleanUps)) PrintClearanceTestEntry(polyline);
    const bool valid = IsClearOnce(router, polyline);
    router.trace.LeaveWith(S_OK, kCleanUps, "AutoCheckBBox", "   valid ", valid);
    return valid;
}

} // namespace routing
