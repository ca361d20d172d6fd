#include "Collisions.h"

#include "Contacts.h"
#include "Hashing.h"
#include "Traces.h"

#include <cstring>

namespace routing {
namespace {

/// The side of a stub box through which its stub leaves it.
constexpr int kStubExitSide = 3;

/// More hits than a segment mostly has.
constexpr std::size_t kFewHits = 16;

/// Looks for the first collision on one segment of a candidate, or counts its crossings with reference routes.
class SegmentExaminer {
public:
    /// Collects the hits in the lists given, which it empties first. Unless a trace runs, it leaves the crossings with
    /// the segments of reference routes that run across the segment uncounted: it appends to `acrossRefs` those that
    /// it finds, by their numbers, and does not look in the indexes that hold only segments across it.
    SegmentExaminer(const Router& router, PointSpan points, int segment, std::vector<Hit>& hits,
                    std::vector<Hit>& refHits, std::vector<int>& acrossRefs)
        : _router{router}, _trace{router.trace}, _isTraced{_trace.IsOn()}, _points{points}, _segment{segment},
          _hits{hits}, _refHits{refHits}, _acrossRefs{acrossRefs}
    {
    }

    Examination Run()
    {
        Examine({_points[_segment - 1], _points[_segment]});
        if (_found.collision) _found.startsInCollision = false;
        return _found;
    }

    /// The crossings with those segments that `Run` appended, and with those that it did not look for.
    int CountCrossings(std::span<const int> acrossRefs)
    {
        if (!MeasureTested({_points[_segment - 1], _points[_segment]})) return 0;
        const Rectangle area = Rectangle::Around(_tested.from, _tested.to);
        const RefCrossings refCrossings{_router, _tested};
        const auto crosses = [&](int number) { return IsNearRouteOf(number, area) && refCrossings.Crosses(number); };
        int crossings = static_cast<int>(std::ranges::count_if(acrossRefs, crosses));
        for (const SegmentIndex index : IndexesOnlyAcross(_router, _tested))
            for (const int number : RefSegmentsNear(_router, area, index)) crossings += crosses(number) ? 1 : 0;
        return crossings;
    }

private:
    int LastSegment() const { return static_cast<int>(_points.size()) - 1; }
    bool IsFirst() const { return _segment == 1; }
    bool IsLast() const { return _segment == LastSegment(); }

    void Examine(const Segment& segment)
    {
        _trace.Debug(kOperations, "====================check segment ", _segment);
        if (!MeasureTested(segment)) return;
        CollectHits();
        for (std::size_t hit = 0; hit < _hits.size() && !_found.collision; ++hit)
            if (_hits[hit].obstacle.kind == Obstacle::kRefRoute || EntersBoxAt(hit))
                _found.collision = CollisionAt(_hits[hit]);
    }

    /// Measures the part of the segment that is tested, without its stubs; false when nothing of it is. A first
    /// segment that leaves its start badly, or that does so from within a box not its own, starts in collision.
    bool MeasureTested(const Segment& segment)
    {
        _length = segment.Span().Norm();
        if (_length <= kCoarse) return false;
        const Vector direction = segment.Span() / _length;
        if (IsFirst() && !LeavesStartProperly(direction)) {
            _found.startsInCollision = true;
            return false;
        }
        // The first segment is not tested against its own symbol's box, unless it turns back into it: then it starts
        // in collision, and where it enters the box, a way round it can be sought as round any other.
        _turnsBackIntoStartBox = IsFirst() && TurnsBackIntoStartBox(direction);
        if (_turnsBackIntoStartBox) _found.startsInCollision = true;

        const Segment tested = WithoutStubs(segment, direction);
        if (IsFirst() && IsInForeignBox(tested.from)) _found.startsInCollision = true;
        if (Coincide(tested.from, tested.to)) return false;
        _tested = Measured{tested};
        return true;
    }

    bool FollowsLineOf(const Vector& direction, const Vector& extremityDirection) const
    {
        return std::abs(Cross(direction, extremityDirection)) <= kCoarse * _length;
    }

    bool LeavesStartProperly(const Vector& direction) const
    {
        // Only a search that leads such segments round the start's symbol takes one that turns back into it.
        if (!_router._AutoLeadsRoundStartBox && TurnsBackIntoStartBox(direction)) return false;
        return FollowsLineOf(direction, _router._AutoStartDir) && _length >= _router._AutoStartClearance - kCoarse;
    }

    bool TurnsBackIntoStartBox(const Vector& direction) const
    {
        return routing::TurnsBackIntoStartBox(_router, direction);
    }

    Segment WithoutStubs(Segment segment, const Vector& direction) const
    {
        if (IsFirst()) segment.from += _router._AutoStartClearance * Dot(direction, _router._AutoStartDir) * direction;
        if (IsLast() && FollowsLineOf(direction, _router._AutoEndDir))
            segment.to += _router._AutoEndClearance * Dot(direction, _router._AutoEndDir) * direction;
        return segment;
    }

    bool IsInForeignBox(const Point& stubEnd) const
    {
        for (const int box : BoxesNear(_router, stubEnd))
            if (box != _router._AutoStartStubBox && box != _router._AutoStartBox && IsInternal(_router, stubEnd, box))
                return true;
        return false;
    }

    void CollectHits()
    {
        _hits.clear();
        const Rectangle area = Rectangle::Around(_tested.from, _tested.to);
        BoxSearch boxes = BoxesNear(_router, area);
        for (const int box : boxes)
            if (AreWithin(boxes.Bounds(), area, kCoarse) && IsInTheWay(box, boxes.Place()))
                CollectHitsOnBox(box, boxes.Place());
        if (_isTraced)
            CollectAllHitsOnRefRoutes(area);
        else
            CollectHitsOnRefSegments(area);
        if (_trace.Dumps()) DumpHits();
    }

    bool IsNearRefRoute(int ref, const Rectangle& area) const
    {
        return AreWithin(_router.RefBoundsOf(ref).Grown(_router._AutoWidth), area, kCoarse);
    }

    /// Visits each segment of each reference route near the segment, as a trace shows them.
    void CollectAllHitsOnRefRoutes(const Rectangle& area)
    {
        for (const int ref : RefRoutesNear(_router, area))
            if (IsNearRefRoute(ref, area)) CollectHitsOnRefRoute(ref);
    }

    /// The test of `IsNearRefRoute` for the route of a segment of reference routes.
    bool IsNearRouteOf(int number, const Rectangle& area) const
    {
        const int stored = _router.StoredSegmentAt(number).ref;
        return AreWithin(_router.BoundsOfStored(stored).Grown(_router._AutoWidth), area, kCoarse);
    }

    /// Records the same in the same order, but leaves out the segments that are too far to touch it, and puts aside
    /// those that run across it, which can only cross it. A shared route that has moved its segments is found out of
    /// turn, so its hits are put back in turn first.
    void CollectHitsOnRefSegments(const Rectangle& area)
    {
        _refHits.clear();
        for (const SegmentIndex index : IndexesThatMayOverlap(_router, _tested))
            for (const int number : RefSegmentsNear(_router, area, index)) CollectHitOnRefSegment(number, area);
        // Stored numbers rise with the numbers that the computation gives the routes.
        std::ranges::sort(_refHits, {}, [](const Hit& hit) { return std::pair{hit.obstacle.number, hit.side}; });
        for (Hit& hit : _refHits) {
            hit.obstacle.number = _router.RefOfStored(hit.obstacle.number);
            Record(hit);
        }
    }

    void CollectHitOnRefSegment(int number, const Rectangle& area)
    {
        const Measured& measured = _router.MeasuredSegmentAt(number).measured;
        if (!MayOverlap(_tested, measured)) {
            _acrossRefs.push_back(number);
            return;
        }
        if (AreApartAcross(_tested.Ends(), measured.Ends(), _router._AutoWidth) || !IsNearRouteOf(number, area)) return;
        const Contact contact = ContactWithRefSegment(_router, _tested, number);
        if (contact.IsOverlap()) {
            const auto [stored, refSegment] = _router.StoredSegmentAt(number);
            _refHits.push_back({{Obstacle::kRefRoute, stored}, refSegment, contact});
        } else if (contact) {
            ++_found.crossings;
        }
    }

    bool IsInTheWay(int box, const Router::BoxPlace& place) const
    {
        return !(IsFirst() && box == _router._AutoStartBox && !_turnsBackIntoStartBox) &&
               !(IsLast() && box == _router._AutoEndBox) && !_router.BoxAt(place).IsErased();
    }

    void CollectHitsOnBox(int box, const Router::BoxPlace& place)
    {
        _trace.Debug(kOperations, "-----check box ", box);
        // The segment next to a stub may run through the clearance of the stub's own symbol.
        const bool followsStub = (_segment == 2 && box == _router._AutoStartBox) ||
                                 (_segment == LastSegment() - 1 && box == _router._AutoEndBox);
        const bool isOwnStubBox =
            (IsFirst() && box == _router._AutoStartStubBox) || (IsLast() && box == _router._AutoEndStubBox);
        const Contour contour = _router.ContourOf(place, followsStub ? Outline::Own : Outline::Offset);
        for (int side = 1; side <= contour.Size(); ++side) {
            if (isOwnStubBox && side == kStubExitSide) continue;
            // A trace shows the test of every side.
            if (!_isTraced && RunAlongOneAxis(_tested.Ends(), contour.Side(side))) continue;
            const Contact contact = AutoIntersectSegments(_trace, _tested, contour.Side(side));
            if (MayEnterAt(contact)) Record({{Obstacle::kBox, box}, side, contact});
        }
    }

    bool MayEnterAt(const Contact& contact) const
    {
        if (contact.Diag1 != ContactKind::AtEnd) return contact && !contact.IsOverlap();
        const double width = _router._AutoWidth;
        return !_router._AutoParallelMode || (IsFirst() && contact.w1Min > (_length - width) / _length) ||
               (IsLast() && contact.w1Min < width / _length);
    }

    void CollectHitsOnRefRoute(int ref)
    {
        _trace.Debug(kOperations, "-----check ref route ", ref);
        const PointSpan refPoints = _router.PointsOfRef(ref);
        for (int refSegment = 1; refSegment < std::ssize(refPoints); ++refSegment)
            CollectHitOnRefSegment(ref, refPoints, refSegment);
    }

    void CollectHitOnRefSegment(int ref, PointSpan refPoints, int refSegment)
    {
        const Contact contact = ContactWithRefRoute(_router, _tested, refPoints, refSegment);
        if (contact.IsOverlap())
            Record({{Obstacle::kRefRoute, ref}, refSegment, contact});
        else if (contact)
            ++_found.crossings;
    }

    /// Keeps the hits in their order along the segment, and equal ones in the order they were found.
    void Record(const Hit& hit)
    {
        const auto isLater = [&](const Hit& other) { return other.contact.w1Min > hit.contact.w1Min; };
        _hits.insert(std::ranges::find_if(_hits, isLater), hit);
    }

    /// The end of the segment closes the list of hits.
    double ParameterOf(std::size_t hit) const { return hit < _hits.size() ? _hits[hit].contact.w1Min : 1.0; }

    /// Probes the stretch after a hit. Hits at one place, as at a corner, enclose no stretch, so the probe moves on.
    bool EntersBoxAt(std::size_t hit) const
    {
        for (std::size_t next = hit + 1; next <= _hits.size(); ++next) {
            const Point probe = _tested.Ends().At((ParameterOf(hit) + ParameterOf(next)) / 2);
            if (IsInternal(_router, probe, _hits[hit].obstacle.number)) return true;
            const Vector halfStretch = (ParameterOf(next) - ParameterOf(next - 1)) / 2 * _tested.Ends().Span();
            if (halfStretch.SquareNorm() > kCoincident) break;
        }
        return false;
    }

    Collision CollisionAt(const Hit& hit) const
    {
        const auto& [obstacle, side, contact] = hit;
        const Point point = _tested.Ends().At(contact.w1Min);
        if (obstacle.kind == Obstacle::kBox) {
            const Contour corners = _router.ContourOf(obstacle.number);
            return {_segment, point, obstacle, corners[side], corners[side - 1], corners[side + 1], corners[side + 2]};
        }
        const PointSpan refPoints = _router.PointsOfRef(obstacle.number);
        const Segment followed{refPoints[side - 1], refPoints[side]};
        const Point begin = followed.At(contact.w2Min);
        const Point end = followed.At(contact.w2Max);
        const Vector aside = _router._AutoWidth * LeftNormal(DirectionBetween(begin, end));
        return {_segment, point, obstacle, begin - aside, end - aside, begin + aside, end + aside};
    }

    void DumpHits() const
    {
        PrintLine("Seg ", _segment, " Interference elements ", _hits.size());
        for (const auto& [obstacle, side, contact] : _hits)
            PrintLine(" ", NameOf(obstacle), obstacle.number, "  seg ", side, "  w ", contact.w1Min);
    }

    const Router& _router;
    const Tracer& _trace;
    const bool _isTraced; ///< As the trace was when the examination began, which it stays.
    PointSpan _points;
    int _segment;

    Examination _found;
    double _length = 0;                  ///< Of the whole segment.
    bool _turnsBackIntoStartBox = false; ///< The first segment, which is then tested against the start box.
    Measured _tested{{}};                ///< The segment without the stubs that it holds.
    std::vector<Hit>& _hits;
    std::vector<Hit>& _refHits; ///< Those on the segments of reference routes, while they are collected.
    std::vector<int>& _acrossRefs;
};

} // namespace

CollisionChecker::CollisionChecker(const Router& router) : _router{router}, _isTraced{router.trace.IsOn()}
{
    // Room for the checks of a first candidate, which most searches begin with; a segment meets a few obstacles at
    // most.
    constexpr int kFirstSegments = 8;
    _findingsBySegment.Reserve(kFirstSegments);
    _acrossRefs.reserve(2 * kFirstSegments);
    _hits.reserve(kFewHits);
    _refHits.reserve(kFewHits);
}

std::size_t CollisionChecker::SegmentHash::operator()(const SegmentKey& key) const
{
    // Written out, so that the bits are mixed where they lie rather than copied to a list first.
    const auto& [fromX, fromY, toX, toY] = key.coordinateBits;
    return Mixed(Mixed(Mixed(Mixed(0, fromX), fromY), toX), toY);
}

inline CollisionChecker::SegmentKey CollisionChecker::KeyOf(PointSpan points, int segment)
{
    constexpr int kBeyondStub = 2;
    // Coordinate by coordinate, so that the bits are read where they are hashed rather than from a copy of the segment.
    const auto bitsOf = [](double coordinate) { return std::bit_cast<std::uint64_t>(coordinate); };
    const Point& from = points[segment - 1];
    const Point& to = points[segment];
    return {{bitsOf(from.x), bitsOf(from.y), bitsOf(to.x), bitsOf(to.y)},
            std::min(segment - 1, kBeyondStub),
            std::min(static_cast<int>(points.size()) - 1 - segment, kBeyondStub)};
}

inline CollisionChecker::PlacedKey CollisionChecker::PlacedKeyOf(PointSpan points, int segment)
{
    const SegmentKey key = KeyOf(points, segment);
    return {key, FindingsIndex::PlaceOf(key)};
}

[[gnu::always_inline]] inline int CollisionChecker::PositionOf(const PlacedKey& placed) const
{
    int known = -1;
    _findingsBySegment.Visit(placed.key, placed.place, [&](const auto&, int position) {
        known = position;
        return false;
    });
    return known;
}

[[gnu::always_inline]] inline CollisionChecker::Findings CollisionChecker::FindingsOn(PointSpan points, int segment,
                                                                                      const PlacedKey& placed)
{
    const int known = PositionOf(placed);
    if (known >= 0 && !_isTraced) return _findingsBySegment[known].value;
    return Examine(points, segment, placed, known);
}

CollisionChecker::Findings CollisionChecker::Examine(PointSpan points, int segment, const PlacedKey& placed, int known)
{
    // The segments put aside follow the place for their count, and are kept only for a segment found free, whose
    // crossings with those along the other axis are left to count too. A trace counts them all at once.
    const auto acrossRefs = static_cast<int>(_acrossRefs.size());
    _acrossRefs.push_back(0);
    const Examination examination = SegmentExaminer{_router, points, segment, _hits, _refHits, _acrossRefs}.Run();
    Findings findings{examination.crossings, examination.startsInCollision};
    _acrossRefs[acrossRefs] = static_cast<int>(_acrossRefs.size()) - acrossRefs - 1;
    if (examination.collision || examination.startsInCollision || _isTraced)
        _acrossRefs.resize(static_cast<std::size_t>(acrossRefs));
    else
        findings.acrossRefs = acrossRefs;
    if (examination.collision) {
        // A trace examines a segment again each time, and its collision takes the same place.
        findings.collision = known >= 0 ? _findingsBySegment[known].value.collision : -1;
        if (findings.collision < 0) {
            findings.collision = static_cast<int>(_collisions.size());
            _collisions.emplace_back();
        }
        _collisions[findings.collision] = *examination.collision;
    }
    if (known >= 0)
        _findingsBySegment.ValueAt(known) = findings;
    else
        _findingsBySegment.Insert(placed.key, placed.place, findings);
    return findings;
}

int CollisionChecker::CrossingsOn(PointSpan points, int segment)
{
    // Each segment of a candidate has its findings once the candidate has been checked.
    const PlacedKey placed = PlacedKeyOf(points, segment);
    int known = PositionOf(placed);
    if (known < 0) {
        FindingsOn(points, segment, placed);
        known = PositionOf(placed);
    }
    Findings& findings = _findingsBySegment.ValueAt(known);
    if (findings.acrossRefs >= 0) {
        const auto acrossRefs =
            std::span{_acrossRefs}.subspan(static_cast<std::size_t>(findings.acrossRefs) + 1,
                                           static_cast<std::size_t>(_acrossRefs[findings.acrossRefs]));
        findings.crossings +=
            SegmentExaminer{_router, points, segment, _hits, _refHits, _acrossRefs}.CountCrossings(acrossRefs);
        findings.acrossRefs = -1;
    }
    return findings.crossings;
}

bool TurnsBackIntoStartBox(const Router& router, const Vector& direction)
{
    const bool hasSymbol = router._AutoStartBox != 0 && !router.BoxAt(router._AutoStartBox).IsErased();
    return hasSymbol && Dot(direction, router._AutoStartDir) < 0;
}

bool FirstSegmentTurnsBackIntoStartBox(const Router& router, int route)
{
    const PointSpan points = router.PointsOf(route);
    if (points.size() < 2) return false;
    const Vector span = points[1] - points[0];
    const double length = span.Norm();
    return length > kCoarse && TurnsBackIntoStartBox(router, span / length);
}

int SegmentsInCommon(PointSpan points, PointSpan otherPoints, int most)
{
    constexpr int kBeyondStub = 2;
    const int segments = static_cast<int>(std::ssize(points)) - 1;
    const int otherSegments = static_cast<int>(std::ssize(otherPoints)) - 1;
    // Segments after one count as far as the end stub: polylines of as many segments agree on them everywhere, others
    // only where both have that many more.
    const int reach =
        std::min({most, segments, otherSegments,
                  segments == otherSegments ? segments : std::min(segments, otherSegments) - kBeyondStub});
    if (reach <= 0) return 0;
    // Each segment ends where the next one starts, so each point is compared once. A candidate that departs from the
    // one it derives from mostly does so at one of the last two points that the two may share: those before them are
    // compared at once, as bytes, and the others one by one.
    constexpr int kLastPointsApart = 2;
    const int agreed = std::max(reach - kLastPointsApart, 0);
    int shared = 0;
    if (std::memcmp(points.data(), otherPoints.data(), (static_cast<std::size_t>(agreed) + 1) * sizeof(Point)) == 0)
        shared = agreed;
    else if (!HaveSameBits(points[0], otherPoints[0]))
        return 0;
    while (shared < reach && HaveSameBits(points[shared + 1], otherPoints[shared + 1])) ++shared;
    return shared;
}

[[gnu::always_inline]] inline int CollisionChecker::SharedFreeSegments(int route) const
{
    // A trace shows the findings on every segment of every candidate.
    const Candidate& candidate = _router.candidates[route];
    const int parent = candidate._AutoRouteFrom;
    if (_isTraced || parent <= 0 || parent >= std::ssize(_freeSegments)) return 0;
    // Neither has changed its points since they were compared, as far as the segments of the parent found free: a
    // candidate changes its points only once it is found free.
    return std::max(std::min(_freeSegments[parent], candidate.segmentsLikeFrom), 0);
}

void CollisionChecker::Foresee(int route) const
{
    const PointSpan points = _router.PointsOf(route);
    const int first = SharedFreeSegments(route) + 1;
    const int last = std::min(first + kForeseenSegments, static_cast<int>(points.size())) - 1;
    _latestForeseen = 1 - _latestForeseen;
    Foreseen& foreseen = _foreseen[_latestForeseen];
    foreseen.route = route;
    foreseen.firstSegment = first;
    foreseen.count = std::max(last - first + 1, 0);
    for (int segment = first; segment <= last; ++segment) {
        PlacedKey& placed = foreseen.keys[static_cast<std::size_t>(segment - first)];
        placed = PlacedKeyOf(points, segment);
        _findingsBySegment.Prefetch(placed.place);
    }
}

const CollisionChecker::Foreseen& CollisionChecker::ForeseenFor(int route) const
{
    static const Foreseen kNone{};
    for (const Foreseen& foreseen : _foreseen)
        if (foreseen.route == route) return foreseen;
    return kNone;
}

Collision CollisionChecker::CollisionOn(int segment, int collision) const
{
    Collision found = _collisions[static_cast<std::size_t>(collision)];
    found.segment = segment;
    return found;
}

void CollisionChecker::MakeRoomFor(int candidates, int segments)
{
    _freeSegments.reserve(static_cast<std::size_t>(candidates) + 1);
    if (segments == 0) return;
    _findingsBySegment.Reserve(segments);
    _collisions.reserve(static_cast<std::size_t>(segments));
    _acrossRefs.reserve(static_cast<std::size_t>(segments));
}

Examination CollisionChecker::AutoCheckCollision(int route)
{
    _router.trace.Enter(kOperations, "AutoCheckCollision  route ", route);
    const PointSpan points = _router.PointsOf(route);
    const Foreseen& foreseen = ForeseenFor(route);
    const int first = foreseen.route == route ? foreseen.firstSegment : SharedFreeSegments(route) + 1;
    Findings findings;
    PlacedKey made;
    int segment = first;
    for (; segment < std::ssize(points); ++segment) {
        const int ahead = segment - first;
        const PlacedKey& placed = ahead < foreseen.count ? foreseen.keys[static_cast<std::size_t>(ahead)]
                                                         : (made = PlacedKeyOf(points, segment));
        findings = FindingsOn(points, segment, placed);
        if (findings.collision >= 0 || findings.startsInCollision) break;
    }
    if (std::ssize(_freeSegments) <= route)
        _freeSegments.resize(std::max(static_cast<std::size_t>(route) + 1, 2 * _freeSegments.size()));
    _freeSegments[route] = segment - 1;
    // Most candidates collide, and their examination is made with its collision rather than made empty first.
    Examination found = findings.collision >= 0 ? Examination{CollisionOn(segment, findings.collision)}
                                                : Examination{std::nullopt, findings.startsInCollision};
    if (!found.collision && !found.startsInCollision)
        for (segment = 1; segment < std::ssize(points); ++segment) found.crossings += CrossingsOn(points, segment);
    if (_router.trace.Debugs()) PrintExaminationExit(_router, route, found);
    return found;
}

} // namespace routing
