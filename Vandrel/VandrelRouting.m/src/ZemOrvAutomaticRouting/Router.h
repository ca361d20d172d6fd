#pragma once

// The state of one route computation. All numbers of rows and points count from 1, and 0 stands for none.

#include "ChainedIndex.h"
#include "Geometry.h"
#include "Hashing.h"
#include "RectangleIndex.h"
#include "RefWindows.h"
#include "SteadyList.h"
#include "Tracer.h"
#include "UnfilledRoom.h"
#include "ZemError.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace routing {

/// The points of the candidates. A candidate whose clean-up resumes from a stage noted before makes room for the points
/// of the legs that it takes over, which nothing reads: the room is left as the memory held it.
using RoutePoints = std::vector<Point, UnfilledRoom<Point>>;

using BoxStatus = ZemOrvAutomaticRouting::BoxStatus;

/// An obstacle has its own contour and an offset contour, which is the own one widened by the clearance.
enum class Outline { Offset = 0, Own = 1 };

struct Box {
    int _AutoBoxFirstPt;
    int _AutoBoxOffsetFirstPt; ///< Equal to `_AutoBoxFirstPt` when the box is not widened.
    int _AutoBoxNbPt;
    int _AutoBoxStatus; ///< A `BoxStatus`; any other value counts as an obstacle too.
    double _AutoBoxClearance;

    bool IsErased() const { return _AutoBoxStatus == BoxStatus::Erased; }
    bool IsOuterLoop() const { return _AutoBoxStatus == BoxStatus::OuterLoop; }

    void DropClearance()
    {
        _AutoBoxOffsetFirstPt = _AutoBoxFirstPt;
        _AutoBoxClearance = 0;
    }

    void Erase()
    {
        _AutoBoxStatus = BoxStatus::Erased;
        _AutoBoxClearance = 0;
    }
};

/// An existing route, which the new one may cross but not follow.
struct RefRoute {
    int _AutoRefFirstPt;
    int _AutoRefNbPt;
    int pointRoom = 0;    ///< The places for its points from `_AutoRefFirstPt`, those beyond them unused.
    int firstSegment = 0; ///< In `RefRoutes::refSegments`, where its segments follow one another.
    int segmentRoom = 0;  ///< The places for its segments from `firstSegment`, those beyond them empty.
};

/// `count` items of a list from position `first`. The view does not survive the growth of the list.
template <class List>
std::span<const typename List::value_type> Slice(const List& list, int first, int count)
{
    return std::span{list}.subspan(count > 0 ? first - 1 : 0, count);
}

/// Has the processor fetch `items` ahead of their use, when they lie where the work of long ago left them. It changes
/// nothing: so much so that the compiler, judging it to have no effect, drops the calls that it has not inlined.
template <class Item>
[[gnu::always_inline]] inline void Prefetch(std::span<const Item> items)
{
    constexpr std::size_t kCacheLine = 64;
    const auto* const bytes = reinterpret_cast<const char*>(items.data());
    const std::size_t size = items.size_bytes();
    for (std::size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset);
    // Items that do not start a cache line reach into one more than the steps from their start fetch, as often as not.
    if (size > 0) __builtin_prefetch(bytes + size - 1);
}

template <class Item>
[[gnu::always_inline]] inline void Prefetch(const Item& item)
{
    Prefetch(std::span{&item, 1});
}

/// The contours of obstacles, one after the other, and an index over their bounds.
struct BoxList {
    SteadyList<Point> _AutoBoxPoints;
    RectangleIndex boxBounds; ///< Around the offset contours as they were first given.

    PointSpan PointsOf(const Box& box, Outline outline) const
    {
        const int first = outline == Outline::Own ? box._AutoBoxFirstPt : box._AutoBoxOffsetFirstPt;
        return Slice(_AutoBoxPoints, first, box._AutoBoxNbPt);
    }
};

/// Obstacles as a router keeps them, with their contours.
struct OwnBoxes : BoxList {
    ZemList<Box> boxes;
};

/// Obstacles widened, indexed and checked for right angles once, which many routers share and none changes. The edits
/// of a sheet add to them for as long as it is open, so that the boxes grow a few at a time, as their contours do.
struct SharedBoxes : BoxList {
    SteadyList<Box> boxes;         ///< Numbered from 1 through `BoxAt`.
    std::vector<int> obliqueBoxes; ///< Those with a side off the axes as given, in rising order.
    /// Those emptied, in rising order: they keep their numbers here, out of the index, and no router that shares the
    /// boxes sees them.
    std::vector<int> emptyBoxes;
    /// The room that the contours of the boxes taken out or given others leave, by its length in points: the first
    /// point of each run. The contours given later take it again, so that boxes that come and go leave the points as
    /// many as the most boxes have needed.
    std::vector<std::vector<int>> freeRoom;

    int BoxCount() const { return static_cast<int>(boxes.size()); }

    const Box& BoxAt(int number) const
    {
        if (number < 1 || number > BoxCount()) [[unlikely]]
            ZemError::IndexOutOfRange(number, BoxCount());
        return boxes[static_cast<std::size_t>(number) - 1];
    }

    void SetBox(int number, const Box& box)
    {
        BoxAt(number);
        boxes.Set(static_cast<std::size_t>(number) - 1, box);
    }
};

/// The number among all of the `rank`-th of those not in `leftOut`, a list of numbers in rising order. The `i`-th
/// number left out (from 0) has `leftOut[i] - i` numbers kept before it, counting itself, a count that never
/// decreases along the list, so that those left out before the `rank`-th kept one are found by bisection.
inline int NumberOfRank(const std::vector<int>& leftOut, int rank)
{
    std::size_t before = 0;
    std::size_t after = leftOut.size();
    while (before < after) {
        const std::size_t middle = before + (after - before) / 2;
        if (leftOut[middle] - static_cast<int>(middle) <= rank)
            before = middle + 1;
        else
            after = middle;
    }
    return rank + static_cast<int>(before);
}

/// A segment of a reference route, from 1 along it.
struct RefSegment {
    int ref;
    int segment;
};

/// A segment of a reference route as the tests of contact read it, which they do far more often than it changes.
struct MeasuredRefSegment {
    Measured measured;
    bool Ext1; ///< Whether its route goes on before it, so that the band of the route reaches beyond its start,
    bool Ext2; ///< and after its end.
};

/// How a segment of a reference route runs, as the test of `MayOverlap` with a segment exactly along an axis sees it:
/// near the x axis, so that it runs across every segment exactly along y; near the y axis; far from both, so that it
/// runs across both; or without a direction, of no length or not finite, which that test may let overlap any.
enum class Heading { AlongX, AlongY, Diagonal, Undirected };

inline constexpr int kHeadings = 4;

/// The indexes of the segments of reference routes: those near the x axis, and all others. A segment exactly along y
/// runs across every one of the first, and a segment exactly along x across every one of the others unless some of
/// them have no direction.
enum class SegmentIndex { NearX, Others };

inline SegmentIndex IndexOfHeading(Heading heading)
{
    return heading == Heading::AlongX ? SegmentIndex::NearX : SegmentIndex::Others;
}

inline SegmentIndex OtherIndex(SegmentIndex index)
{
    return index == SegmentIndex::NearX ? SegmentIndex::Others : SegmentIndex::NearX;
}

inline Heading HeadingOf(const Measured& segment)
{
    const bool isNearX = std::abs(segment.direction.y) < kCoarse;
    const bool isNearY = std::abs(segment.direction.x) < kCoarse;
    const bool isFarFromX = std::abs(segment.direction.y) >= kCoarse;
    const bool isFarFromY = std::abs(segment.direction.x) >= kCoarse;
    if (isNearX && isFarFromY) return Heading::AlongX;
    if (isNearY && isFarFromX) return Heading::AlongY;
    return isFarFromX && isFarFromY ? Heading::Diagonal : Heading::Undirected;
}

/// A detour is two consecutive constraints with one direction; the second has the negated kind of the first.
enum ConstraintKind : int { kHandle = 0, kBoxMinSide = 1, kBoxMaxSide = 2, kRefMinSide = 3, kRefMaxSide = 4 };

/// A line that a candidate has to follow.
struct Constraint {
    Line line;
    int _AutoCstKind;  ///< A `ConstraintKind`, or its negative.
    int _AutoCstIndex; ///< The caller's handle point, or the box or reference route that is passed.
};

/// Some rows of a table of constraints, read in place: neither the table nor the rows may grow meanwhile. Indices
/// start at 0, and the rows name positions in the table, which start at 1. The rows are the router's own, so that
/// the table is read as a view, without the check of each position that a list makes.
struct ConstraintRange {
    struct Iterator {
        using value_type = Constraint;
        using difference_type = std::ptrdiff_t;

        const Constraint* table = nullptr;
        const int* row = nullptr;

        const Constraint& operator*() const { return table[*row - 1]; }
        Iterator& operator++() { return *this = {table, row + 1}; }
        Iterator operator++(int) { return {table, row++}; }
        bool operator==(const Iterator&) const = default;
    };

    std::span<const Constraint> table;
    std::span<const int> rows;

    bool empty() const { return rows.empty(); }
    std::size_t size() const { return rows.size(); }
    const Constraint& operator[](std::size_t index) const { return table[static_cast<std::size_t>(rows[index]) - 1]; }
    Iterator begin() const { return {table.data(), rows.data()}; }
    Iterator end() const { return {table.data(), rows.data() + rows.size()}; }
};

/// The existing routes that a route must not follow, with indexes over them.
struct RefRoutes {
    SteadyList<Point> _AutoRefPoints;
    SteadyList<RefRoute> refRoutes; ///< Read by number through `RouteAt`, as the segments are through `SegmentAt`.
    RectangleIndex refBounds;
    /// The segments of all reference routes, route after route, so that their numbers rise with route and segment,
    /// until a route is given a path with more segments than it had room for: those move to the end. The places left
    /// empty hold no route (0) and an empty box, until packing closes them up, which keeps the order of the others.
    /// A route's room begins with one of its segments, so that the place tells whose room it is; a route without
    /// segments has none.
    SteadyList<RefSegment> refSegments;
    /// Around each of `refSegments`, by `SegmentIndex`: each index holds every number, and an empty box for the
    /// segments of the other, so that a search reads none of those. Past the last segment they may hold empty boxes
    /// at places that packing has emptied, which the segments that come next take again.
    std::array<RectangleIndex, 2> refSegmentBounds;
    std::array<int, kHeadings> segmentsOfHeading{}; ///< How many of `refSegments` run so.
    std::vector<int> obliqueRoutes;                 ///< Those with a segment off the axes, in rising order.
    int unusedPoints = 0;                           ///< Places in `_AutoRefPoints` that no route has room in any more.
    int emptySegments = 0;                          ///< Places in `refSegments` that hold no segment.
    /// Each of `refSegments` measured; the empty places hold a segment of no length, which no search finds.
    SteadyList<MeasuredRefSegment> measuredSegments;
    /// For each place of `_AutoRefPoints`, the route whose room begins there, or 0.
    SteadyList<int> pointOwners;

    /// How far the packing of a list has come, carried over the changes that follow it: the places before `packed`
    /// hold what is packed, those from there to `read` nothing, and those from `read` on are as they were. Offsets
    /// from 0.
    struct Packing {
        std::size_t packed;
        std::size_t read;
    };
    std::optional<Packing> pointPacking;
    std::optional<Packing> segmentPacking;

    PointSpan PointsOf(int ref) const
    {
        return Slice(_AutoRefPoints, RouteAt(ref)._AutoRefFirstPt, RouteAt(ref)._AutoRefNbPt);
    }

    int RouteCount() const { return static_cast<int>(refRoutes.size()); }
    const RefRoute& RouteAt(int ref) const { return refRoutes[static_cast<std::size_t>(ref) - 1]; }
    int SegmentCount() const { return static_cast<int>(refSegments.size()); }
    const RefSegment& SegmentAt(int number) const { return refSegments[static_cast<std::size_t>(number) - 1]; }
    const MeasuredRefSegment& MeasuredSegmentAt(int number) const
    {
        return measuredSegments[static_cast<std::size_t>(number) - 1];
    }

    void Add(PointSpan route);

    /// Gives the `ref`-th route another path, which may be empty; it keeps its number. A path that has more points
    /// or segments than there is room for takes new places at the end.
    void Replace(int ref, PointSpan route);

    /// Gives the `i`-th route the path and the room of the one numbered `refs[i - 1]`, or none for 0, each named once
    /// at most; the points and segments stay where they are.
    void Renumber(const std::vector<int>& refs);

    /// The same for the routes of the windows, as many as `refs` has numbers, among themselves: the one at position
    /// `i` among them takes those of `refs[i]`, one of them, or none for 0. The others keep their numbers.
    void Renumber(const RefWindows& windows, const std::vector<int>& refs);

    /// Builds the indexes anew once enough rectangles lie beyond the room that they keep for newcomers; until then
    /// those are found one by one.
    void Index();

    const RectangleIndex& BoundsOf(SegmentIndex index) const
    {
        return refSegmentBounds[static_cast<std::size_t>(index)];
    }
    int SegmentsOf(Heading heading) const { return segmentsOfHeading[static_cast<std::size_t>(heading)]; }

private:
    RectangleIndex& BoundsOf(SegmentIndex index) { return refSegmentBounds[static_cast<std::size_t>(index)]; }
    void AppendRoute(PointSpan route);
    /// Appends the points of the `ref`-th route in a room of their own, and answers the position of the first.
    int AppendPointsOf(int ref, PointSpan route);
    /// Tells that the room of a route's points, if it has one, is that of the `owner`-th route, or of none for 0.
    void SetOwnerOfPoints(const RefRoute& route, int owner);
    void AppendSegment(const RefSegment& segment, PointSpan route);
    void PlaceSegments(int ref, PointSpan route);
    /// Writes a segment of `route` at `number`, or leaves the place empty for no route.
    void SetSegment(int number, const RefSegment& segment, PointSpan route);
    /// Takes the segment at `number`, which holds one, out of its index, unless that is `next`, which takes it again.
    void UnindexSegment(int number, std::optional<SegmentIndex> next);
    /// Puts the segment at `number` in the index for its heading.
    void IndexSegment(int number, Heading heading, const Rectangle& bounds);
    void SetOblique(int ref, bool isOblique);
    void RenameOwnersAmong(std::span<const RefRoute> routes, const std::vector<int>& numbers);
    void RenumberObliqueAmong(const RefWindows& windows, const std::vector<int>& numbers);
    void DropRoom(const RefRoute& dropped);
    static RefRoute Roomless(int points, int segments);
    /// Begins to pack the points and the segments once half of the room of either is unused, and packs some more,
    /// for a change that has written or left about `places` places.
    void PackWhenSparse(std::size_t places);
    /// Moves the points of the routes after the packed ones down to them, a room at a time, until `budget` places are
    /// read; once all are, the list ends after the packed ones.
    void PackPoints(std::size_t budget);
    /// The same for the segments, in their indexes too.
    void PackSegments(std::size_t budget);
    /// Gives the places from `to` on the boxes, in each index, of the places `sources` whose segments have moved there,
    /// and empties the places from `emptied` to `end`, which they have left.
    void MoveBoundsDown(std::size_t to, std::span<const std::size_t> sources, std::size_t emptied, std::size_t end);
};

enum class Verdict { Refused = -1, Untested = 0, Free = 1 };

/// A route under consideration. Its points and its constraints are consecutive in their lists.
struct Candidate {
    Verdict _AutoRouteStatus = Verdict::Untested;
    int _AutoRouteFirstPt = 0;
    int _AutoRouteNbPt = 0;
    int _AutoRouteFirstCst = 0;
    int _AutoRouteNbCst = 0;
    int _AutoRouteFrom = 0;
    /// How many segments, from the first on, it shares with `_AutoRouteFrom` as both were built, bit for bit and with
    /// the same number of segments after them near the end stub.
    int segmentsLikeFrom = 0;
    int shapeEntry = -1; ///< In `Router::candidatesByShape`, the latest entry that names it; -1 when there is none.
};

/// Where the legs that a candidate adds to those it inherits lie, and what a gathering of legs needs to walk on to the
/// candidate it derives from. These are kept apart from the candidates, so that the walks through many of them read
/// little.
struct KeptLegs {
    int from = 0;      ///< The candidate's `_AutoRouteFrom`.
    int inherited = 0; ///< The number of leading constraints whose legs come from `from`.
    int firstPt = 0;   ///< In `Router::legPoints`.
    int firstEnd = 0;  ///< In `Router::legEnds`.
};

/// The points of the legs that a candidate added, up to the `met`-th of its constraints, as a gathering of the legs
/// of one derived from it takes them: the gathering, come to `route` and `met`, goes on to the candidate that added
/// the leg of that constraint, `owner`.
struct LegPiece {
    int route;
    int met;
    int owner;
    int pointsUpTo; ///< How many points the gathering holds once it has taken these, the start point not counted.
};

/// The last leg built from one oriented point after another point to a third oriented point. While a search lasts,
/// such a leg depends on nothing else; only in parallel mode does it read the point before, to turn off the last
/// segment.
struct KnownLeg {
    static constexpr int kMostPoints = 5; ///< Longer legs are rare, and built each time.

    Point before;
    Point from;
    Vector direction;
    Point to;
    Vector toDirection;
    int type = 0;       ///< A `PointType`, of the start.
    int toType = 0;     ///< That of the end.
    int pointCount = 0; ///< Of the points it adds; 0 for a place that holds no leg.
    std::array<Point, kMostPoints> points;
};

/// The least and the greatest x of some points, leaving out the coordinates that are not numbers; for none, the
/// least is above the greatest.
struct SpanAlongX {
    static constexpr SpanAlongX Empty() { return {Rectangle::kFar, -Rectangle::kFar}; }

    double low;
    double high;

    void Include(const Point& point)
    {
        low = point.x < low ? point.x : low;
        high = point.x > high ? point.x : high;
    }
};

/// Where the removals of doubled and of collinear points stand once they have gone through the first points of a
/// candidate, which is the same for every candidate that starts with those points. Positions count from 0; by
/// default, it is unknown.
struct CleaningStage {
    int pointCount = 0;  ///< Of the points gone through, the start point included.
    int doubledLast = 0; ///< The position of the last point that the removal of doubled points has kept.
    Point doubledPoint;  ///< The point there.
    /// The same for the removal of collinear points, which follows; -1 until it has come there.
    int collinearLast = -1;
    /// The span of the points that the removal of collinear points keeps before the last two up to there, which the
    /// scan for loops of a candidate that resumes from here asks of the segments among them; known with that stage.
    SpanAlongX spanBeforeLastTwo;

    bool IsKnown() const { return collinearLast >= 0; }

    /// Whether both removals resume from here for a candidate whose points after those gone through are `rest`: unless
    /// one of them is kept, the last point kept here becomes the end point.
    bool Resumes(std::span<const Point> rest) const
    {
        return std::ranges::any_of(
            rest, [&](const Point& point) { return !(doubledPoint.SquareDistanceTo(point) < kCoincident); });
    }
};

/// What the building of a fresh candidate's points tells its clean-up.
struct FreshLegs {
    /// Its first points that are the start point and the legs it inherits, or 0: those gathered last, or a place for
    /// them when the clean-up resumes from the stage that `owner` noted at their end.
    int gatheredPoints = 0;
    int firstEnd = -1; ///< Where the ends of the legs that it keeps begin in `Router::legEnds`; -1 for none.
    int owner = 0;     ///< The candidate whose first points are those that the removal of collinear points keeps there.
    CleaningStage stage; ///< That stage, when there is an owner.
};

/// What the walk of a candidate's parent along its constraints, up to its collision, tells of those that the
/// candidate inherits, so that its own walk can take over.
struct Inheritance {
    int constraints = 0;   ///< The number inherited.
    int segment = 0;       ///< The segment of the parent on which the last of them lies,
    int metBefore = 0;     ///< the constraints met on the segments before it,
    int handlesBefore = 0; ///< and the handles passed there.
    std::size_t key = 0;   ///< The itinerary key of those inherited.
    /// A bit for each reference route that those pass, by its number modulo 64; a few more do no harm.
    std::uint64_t refsPassed = 0;
};

/// Candidates of one number of points whose fingerprints lie in one narrow band, and whose samples in another.
struct ShapeKey {
    int pointCount;
    int sampleBand;
    std::int64_t band;

    bool operator==(const ShapeKey&) const = default;

    struct Hash {
        std::size_t operator()(const ShapeKey& key) const
        {
            const std::size_t counted = Mixed(0, static_cast<std::size_t>(key.pointCount));
            return Mixed(Mixed(counted, static_cast<std::size_t>(key.sampleBand)), static_cast<std::size_t>(key.band));
        }
    };
};

struct ShapeEntry {
    double fingerprint;
    int route;
    /// Where the entry was first made among the others, which it keeps when a new sample moves it.
    int remembered;
    /// One of the points that the candidate had when it was remembered, kept true to those it has since: a repeat
    /// must have a point that coincides with it at the same place.
    Point sample;
};

/// A polyline whose clearance was tested, by its points in `Router::Clearances::points`, from 1.
struct TestedPolyline {
    int firstPoint;
    int pointCount;
    bool isClear;
};

struct Router {
    /// Marks a router made to take over the routes of another at once: it has none of its own meanwhile, which would
    /// be thrown away unused.
    struct TakingOverRoutes {};

    Router() = default;
    explicit Router(TakingOverRoutes) : refs{} {}

    Tracer trace;

    bool _AutoParallelMode = false;
    bool _AutoCompleteMode = false;
    bool _AutoFullySelectedMode = false;
    bool _AutoImplicitMode = false;

    Point _AutoStartPoint;
    Point _AutoEndPoint;
    Vector _AutoStartDir; ///< Both directions have unit length and point from their extremity into the route.
    Vector _AutoEndDir;
    int _AutoStartBox = 0;
    int _AutoEndBox = 0;
    int _AutoStartStubBox = 0;
    int _AutoEndStubBox = 0;
    double _AutoStartClearance = 0; ///< The length of the straight stub that leaves the extremity.
    double _AutoEndClearance = 0;
    /// Whether the search leads a candidate whose first segment turns back into the start's own symbol round it. It
    /// does when its first candidate, from which all others derive, turns back so: refused, it would leave nothing to
    /// search from. A search whose first candidate leaves the start properly refuses such candidates, so that their
    /// detours do not displace the routes that it finds from the others.
    bool _AutoLeadsRoundStartBox = false;
    double _AutoWidth = 0;
    double _AutoMinSegment = 1; ///< The short segment that leaves an oriented point before a turn.
    double _AutoGridStep = 0;

    int _AutoBestRoute = 0;
    double _AutoBestCost = 0;
    Status _AutoErrorStatus = Status::Computed;

    /// The boxes of this router alone: the first ones, given before `sharedBoxes`, then those added after.
    OwnBoxes ownBoxes;
    mutable int orthogonalBoxes = 0; ///< The leading ones found orthogonal, whose verdict need not be sought again.
    int firstBoxes = 0;              ///< Of `ownBoxes`, those numbered before the shared ones.
    /// Boxes that many routers share, numbered after the first ones, without those left out. Null when there are none.
    std::shared_ptr<const SharedBoxes> sharedBoxes;
    /// The shared boxes that this computation does not see, by their shared numbers, in rising order; the others are
    /// numbered as if these had never been given. The empty ones are among them.
    std::vector<int> leftOutBoxes;
    /// The shared boxes that this computation has changed, by their shared numbers: the shared store never changes.
    std::map<int, Box> changedBoxes;

    /// Shared with the copies of this router, so that many routers built around the same routes keep one copy of them
    /// and index it once. A copy that changes them takes a copy of its own first.
    std::shared_ptr<RefRoutes> refs = std::make_shared<RefRoutes>();
    /// The routes added while `refs` was shared, which this router alone avoids. They are numbered after those of
    /// `refs`: together they are the stored routes.
    RefRoutes addedRefs;
    /// The stored routes that this computation does not avoid, by their stored numbers, in rising order. The others
    /// are numbered by their rank among those that remain, as if these had never been given, so that a computation
    /// sees what a router given only the others would.
    std::vector<int> leftOutRefs;
    /// The same as a set of bits by stored number, made when the search begins; it may hold fewer routes than there
    /// are.
    std::vector<std::uint64_t> leftOutSet;

    RoutePoints _AutoRoutePoints;
    ZemList<Constraint> distinctConstraints; ///< The caller's handles come first.
    std::vector<int> constraints; ///< Candidates inherit most of theirs, so these rows only name a distinct one.
    ZemList<Candidate> candidates;

    /// The points that the legs of each candidate add to those it inherits, up to its last constraint and before any
    /// clean-up, and how many of them it has once each of those constraints is reached. The legs up to a constraint
    /// depend on the constraints before it alone, so that a candidate derived from another takes over those of the
    /// constraints that it inherits.
    std::vector<Point> legPoints;
    std::vector<int> legEnds;
    /// How the clean-up of the candidate stood at each of those ends. A candidate derived from it resumes its own
    /// clean-up from there, with the points that the candidate kept, in place of gathering the legs it inherits.
    std::vector<CleaningStage> legStages;
    std::vector<KeptLegs> keptLegs; ///< By candidate, for those whose legs were built; none for the others.
    /// The legs built last, in places found by a hash of where they start and end: the candidates of a search build
    /// the same ones again and again, between the detours they share and from there to the end. Only a search keeps
    /// them, those to the end apart from the others, which would crowd them out.
    std::vector<KnownLeg> legsToEnd;
    std::vector<KnownLeg> legsBetween;

    /// Room for the work of one step, kept from one candidate to the next so as to be allocated once; it holds
    /// nothing in between.
    struct Scratch {
        RoutePoints points; ///< A candidate's, cleaned up apart from the others.
        Points rewritten;   ///< A candidate's, as a pass of the clean-up that rewrites its patterns has them.
        std::vector<Rectangle> rectangles;
        std::vector<Rectangle> otherRectangles;
        std::vector<int> segments;
        std::vector<int> rows; ///< Of constraints, for the candidates derived from one.
        /// The points that the legs of a candidate give up to a number of its constraints, the start point excepted,
        /// as gathered last, and the pieces they were gathered from.
        struct GatheredLegs {
            std::vector<Point> points;
            int route = 0;
            int met = 0;
            /// From the candidate to the first one it derives from, so that their `pointsUpTo` never rise along the
            /// list.
            std::vector<LegPiece> pieces;
            std::vector<LegPiece> newPieces; ///< Those that a gathering does not share with the one before it.
            /// How the clean-up of the candidates that start with them stands after the start point and each piece,
            /// in the order of the points, and the points that the removal of collinear points keeps up to the last.
            std::vector<CleaningStage> stages;
            std::vector<Point> cleanedPoints;
        } inheritedLegs;
    } scratch;

    /// By candidate, for those derived from a collision; apart from the candidates, which are read far more often.
    std::vector<Inheritance> inheritances;

    /// The polylines whose clearance was tested since the obstacles took their final form, by a hash of their points:
    /// the clean-ups of the candidates test the same ones again and again.
    struct Clearances {
        ChainedIndex<std::size_t, TestedPolyline> tested;
        std::vector<Point> points;
    };
    mutable Clearances clearances;

    /// The candidates by keys that bring the possible repeats together. Most candidates repeat none.
    ChainedIndex<std::size_t, int, std::hash<std::size_t>, true> candidatesByConstraints;
    ChainedIndex<ShapeKey, ShapeEntry, ShapeKey::Hash> candidatesByShape;

    /// Where a box lies: in `ownBoxes`, or in `sharedBoxes`, at a position there.
    struct BoxPlace {
        bool isShared;
        int position;
    };

    int SharedBoxCount() const
    {
        return sharedBoxes ? sharedBoxes->BoxCount() - static_cast<int>(leftOutBoxes.size()) : 0;
    }

    int BoxCount() const { return ownBoxes.boxes.Size() + SharedBoxCount(); }
    bool HasBox(int number) const { return number >= 1 && number <= BoxCount(); }

    BoxPlace PlaceOfBox(int number) const
    {
        if (number <= firstBoxes) return {false, number};
        const int shared = SharedBoxCount();
        if (number > firstBoxes + shared) return {false, number - shared};
        return {true, StoredBox(number - firstBoxes)};
    }

    /// The shared number of the `rank`-th shared box that is not left out.
    int StoredBox(int rank) const { return NumberOfRank(leftOutBoxes, rank); }

    const Box& BoxAt(int number) const { return BoxAt(PlaceOfBox(number)); }

    const Box& BoxAt(const BoxPlace& place) const
    {
        const auto [isShared, position] = place;
        if (!isShared) return ownBoxes.boxes[position];
        if (!changedBoxes.empty())
            if (const auto changed = changedBoxes.find(position); changed != changedBoxes.end()) return changed->second;
        return sharedBoxes->BoxAt(position);
    }

    /// The box, to be changed by this computation alone.
    Box& ChangeBox(int number)
    {
        const auto [isShared, position] = PlaceOfBox(number);
        if (!isShared) return ownBoxes.boxes[position];
        return changedBoxes.try_emplace(position, sharedBoxes->BoxAt(position)).first->second;
    }

    const Rectangle& BoxBoundsOf(int number) const { return BoxBoundsOf(PlaceOfBox(number)); }

    const Rectangle& BoxBoundsOf(const BoxPlace& place) const { return ContoursAt(place).boxBounds[place.position]; }

    const BoxList& ContoursAt(const BoxPlace& place) const
    {
        if (place.isShared) return *sharedBoxes;
        return ownBoxes;
    }

    Contour ContourOf(int number, Outline outline = Outline::Offset) const
    {
        return ContourOf(PlaceOfBox(number), outline);
    }

    Contour ContourOf(const BoxPlace& place, Outline outline = Outline::Offset) const
    {
        return Contour{ContoursAt(place).PointsOf(BoxAt(place), outline)};
    }

    int SharedRefCount() const { return refs->RouteCount(); }
    int SharedSegmentCount() const { return refs->SegmentCount(); }
    int StoredRefCount() const { return SharedRefCount() + addedRefs.RouteCount(); }
    int RefCount() const { return StoredRefCount() - static_cast<int>(leftOutRefs.size()); }

    PointSpan PointsOfStored(int stored) const
    {
        const int shared = SharedRefCount();
        return stored <= shared ? refs->PointsOf(stored) : addedRefs.PointsOf(stored - shared);
    }

    const Rectangle& BoundsOfStored(int stored) const
    {
        const int shared = SharedRefCount();
        return stored <= shared ? refs->refBounds[stored] : addedRefs.refBounds[stored - shared];
    }

    PointSpan PointsOfRef(int ref) const { return PointsOfStored(StoredRef(ref)); }
    const Rectangle& RefBoundsOf(int ref) const { return BoundsOfStored(StoredRef(ref)); }

    /// A segment by its number among those of `refs` and then those of `addedRefs`, with its stored route.
    RefSegment StoredSegmentAt(int number) const
    {
        const int shared = SharedSegmentCount();
        if (number <= shared) return refs->SegmentAt(number);
        const RefSegment& added = addedRefs.SegmentAt(number - shared);
        return {added.ref + SharedRefCount(), added.segment};
    }

    /// The same, with the number of its route as this computation knows it.
    RefSegment RefSegmentAt(int number) const
    {
        const RefSegment stored = StoredSegmentAt(number);
        return {RefOfStored(stored.ref), stored.segment};
    }

    /// A segment by its number in `StoredSegmentAt`, measured.
    const MeasuredRefSegment& MeasuredSegmentAt(int number) const
    {
        const int shared = SharedSegmentCount();
        return number <= shared ? refs->MeasuredSegmentAt(number) : addedRefs.MeasuredSegmentAt(number - shared);
    }

    /// The stored number of a route to avoid.
    int StoredRef(int ref) const { return NumberOfRank(leftOutRefs, ref); }

    /// The number of a route of `refs` that is not left out.
    int RefOfStored(int stored) const
    {
        const auto before = std::ranges::lower_bound(leftOutRefs, stored);
        return stored - static_cast<int>(before - leftOutRefs.begin());
    }

    bool IsLeftOut(int stored) const
    {
        if (leftOutRefs.empty()) return false;
        const auto word = static_cast<std::size_t>(stored) / 64;
        if (word >= leftOutSet.size()) return std::ranges::binary_search(leftOutRefs, stored);
        return (leftOutSet[word] >> (stored % 64) & 1) != 0;
    }

    /// Indexes the obstacles as they stand before the search.
    void IndexObstacles();

    /// Whether a box of `list` and its offset contour have all sides along the axes, or it is erased. Since contours
    /// are never changed but to drop the offset, and boxes are only added or erased, a box found so stays so.
    static bool IsOrthogonalBox(const BoxList& list, const Box& box);

    /// Brings `orthogonalBoxes` up to date; true when all boxes are orthogonal.
    bool CountOrthogonalBoxes() const;

    /// Makes the boxes given so far the shared ones of this router and of its copies, widened and indexed as they are.
    void ShareOwnBoxes();

    PointSpan PointsOf(int route) const
    {
        return Slice(_AutoRoutePoints, candidates[route]._AutoRouteFirstPt, candidates[route]._AutoRouteNbPt);
    }

    Points CopyOfPoints(int route) const { return {PointsOf(route).begin(), PointsOf(route).end()}; }

    std::span<const int> ConstraintRowsOf(int route) const
    {
        return Slice(constraints, candidates[route]._AutoRouteFirstCst, candidates[route]._AutoRouteNbCst);
    }

    ConstraintRange ConstraintsOf(int route) const { return {distinctConstraints, ConstraintRowsOf(route)}; }

    /// The first candidate follows the handles and nothing else.
    std::span<const Constraint> Handles() const { return Slice(distinctConstraints, 1, candidates[1]._AutoRouteNbCst); }

    int ConstraintCount() const { return static_cast<int>(constraints.size()); }

    void AddConstraint(const Constraint& constraint)
    {
        distinctConstraints.Append(constraint);
        constraints.push_back(distinctConstraints.Size());
    }

    int NextRoutePoint() const { return static_cast<int>(_AutoRoutePoints.size()) + 1; }

    /// Appends a candidate with the given points and no constraints, and answers its number.
    int AddCandidate(PointSpan points, Verdict verdict, int from)
    {
        candidates.Append({verdict, NextRoutePoint(), static_cast<int>(points.size()), 0, 0, from});
        _AutoRoutePoints.insert(_AutoRoutePoints.end(), points.begin(), points.end());
        return candidates.Size();
    }

    /// Reports a failure of the computation and passes its status on.
    Status Fail(Status status, const char* text)
    {
        trace.Error(text);
        return _AutoErrorStatus = status;
    }
};

/// What the indexes over the routes to avoid find near an area, without those that the computation leaves out: the
/// routes by their numbers in the computation, in rising order, or their segments by their numbers in
/// `Router::StoredSegmentAt`, in rising order too, which is that of route and segment only until a shared route has
/// moved its segments.
class RefSearch {
public:
    enum class Item { Route, Segment };

    /// The segments are only those of `index`.
    RefSearch(const Router& router, const Rectangle& area, Item item, SegmentIndex index = SegmentIndex::Others)
        : _router{router}, _shared{IndexOf(*router.refs, item, index).Overlapping(area)},
          _added{IndexOf(router.addedRefs, item, index).Overlapping(area)}, _item{item}
    {
        SkipLeftOut();
    }

    InPlace<RefSearch> begin() { return InPlace{*this}; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t end) const { return _shared == end && _added == end; }
    int operator*() const { return _item == Item::Route ? _router.RefOfStored(Current()) : Current(); }

    void operator++()
    {
        Advance();
        SkipLeftOut();
    }

private:
    static const RectangleIndex& IndexOf(const RefRoutes& refs, Item item, SegmentIndex index)
    {
        return item == Item::Route ? refs.refBounds : refs.BoundsOf(index);
    }

    bool IsInShared() const { return !(_shared == std::default_sentinel); }

    /// The stored number of the route or the number of the segment.
    int Current() const
    {
        if (IsInShared()) return *_shared;
        return *_added + (_item == Item::Route ? _router.SharedRefCount() : _router.SharedSegmentCount());
    }

    void Advance()
    {
        if (IsInShared())
            ++_shared;
        else
            ++_added;
    }

    int StoredRouteOf(int number) const { return _item == Item::Route ? number : _router.StoredSegmentAt(number).ref; }

    void SkipLeftOut()
    {
        if (_router.leftOutRefs.empty()) return;
        while (!(*this == std::default_sentinel) && _router.IsLeftOut(StoredRouteOf(Current()))) Advance();
    }

    const Router& _router;
    RectangleIndex::Search _shared;
    RectangleIndex::Search _added;
    Item _item;
};

/// What the indexes over the boxes find near an area, by their numbers in the computation, in rising order: the first
/// ones, the shared ones but those left out, and those added after.
class BoxSearch {
public:
    BoxSearch(const Router& router, const Rectangle& area)
        : _router{router}, _own{router.ownBoxes.boxBounds.Overlapping(area)},
          _shared{(router.sharedBoxes ? *router.sharedBoxes : kNoBoxes).boxBounds.Overlapping(area)}
    {
        Settle();
    }

    InPlace<BoxSearch> begin() { return InPlace{*this}; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return _number == 0; }
    int operator*() const { return _number; }
    /// The bounds of the box found, as the router's `BoxBoundsOf` gives them.
    const Rectangle& Bounds() const { return _isInShared ? _shared.Found() : _own.Found(); }
    /// Where the box found lies, as the router's `PlaceOfBox` tells.
    Router::BoxPlace Place() const { return {_isInShared, _isInShared ? *_shared : *_own}; }

    void operator++()
    {
        if (_isInShared)
            ++_shared;
        else
            ++_own;
        Settle();
    }

private:
    static inline const SharedBoxes kNoBoxes{};

    /// Stands on the next box in the computation's order, or on none.
    void Settle()
    {
        const int first = _router.firstBoxes;
        _isInShared = false;
        if (!(_own == std::default_sentinel) && *_own <= first) {
            _number = *_own;
            return;
        }
        const std::vector<int>& leftOut = _router.leftOutBoxes;
        for (; !(_shared == std::default_sentinel); ++_shared) {
            const int stored = *_shared;
            // Few are left out between two boxes found, but many may be where shared ones have been emptied.
            for (int step = 0; _leftOutBefore < leftOut.size() && leftOut[_leftOutBefore] < stored; ++step) {
                constexpr int kStepsBeforeBisection = 8;
                if (step == kStepsBeforeBisection) {
                    _leftOutBefore = static_cast<std::size_t>(
                        std::lower_bound(leftOut.begin() + static_cast<std::ptrdiff_t>(_leftOutBefore), leftOut.end(),
                                         stored) -
                        leftOut.begin());
                    break;
                }
                ++_leftOutBefore;
            }
            if (_leftOutBefore < leftOut.size() && leftOut[_leftOutBefore] == stored) continue;
            _isInShared = true;
            _number = first + stored - static_cast<int>(_leftOutBefore);
            return;
        }
        _number = _own == std::default_sentinel ? 0 : *_own + _router.SharedBoxCount();
    }

    const Router& _router;
    RectangleIndex::Search _own;
    RectangleIndex::Search _shared;
    std::size_t _leftOutBefore = 0; ///< The shared boxes left out before the one found.
    bool _isInShared = false;
    int _number = 0;
};

} // namespace routing
