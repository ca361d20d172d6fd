#include "Operations.h"
#include "Replay.h"
#include "Traces.h"

#include <numeric>

using namespace routing;

namespace {

bool IsSliceOf(const Points& points, int first, int count)
{
    return count > 0 && points.HasPosition(first) && count <= points.Size() - first + 1;
}

/// Answers the position of the first point appended.
int AppendPoints(SteadyList<Point>& list, PointSpan points)
{
    const int first = static_cast<int>(list.size()) + 1;
    list.Append(points);
    return first;
}

/// Moves `count` items of a list from the offset `from` down to `to`, where they may overlap.
template <class Item>
void MoveDown(SteadyList<Item>& list, std::size_t from, std::size_t count, std::size_t to)
{
    list.Write(to, count, [&](std::span<Item> moved) { std::copy_n(list.begin() + from, count, moved.begin()); });
}

/// The `segment`-th segment of a route, from 1, with the band that the route's inner corners lengthen.
MeasuredRefSegment MeasuredSegmentOf(PointSpan route, int segment)
{
    return {Measured{{route[segment - 1], route[segment]}}, segment > 1, segment + 1 < std::ssize(route)};
}

const MeasuredRefSegment kNoMeasuredSegment{Measured{{}}, false, false};

/// An obstacle lies to the left of its contour, so that a positive offset widens it.
bool HasObstacleOnLeft(PointSpan polygon, int status)
{
    const double area = DoubledArea(polygon);
    return (status == BoxStatus::OuterLoop && area > 0) || (status == BoxStatus::InnerLoop && area < 0);
}

/// A large sheet is loaded once per route. The allocator keeps one ample block for the next router, whereas it returns
/// a series of growing ones to the system, and getting those back takes ten times as long as the routing.
void MakeRoomForLargeSheet(OwnBoxes& list)
{
    constexpr int kLargeSheetBoxes = 256;
    constexpr std::size_t kAmplePoints = 1 << 18;
    if (list.boxes.Size() == kLargeSheetBoxes) list._AutoBoxPoints.reserve(kAmplePoints);
}

/// Shared boxes live long, and keep room for an eighth more boxes and points, as their index does, so that the boxes
/// added to them later move all the others only once they outgrow it.
template <class Count>
Count WithRoomToSpare(Count count)
{
    return count + count / 8;
}

/// Room for `count` items, which a long-lived list fills as a vector, and an eighth more, in which the items added
/// next bring them over to a larger room a few at a time rather than all at once.
template <class List>
void MakeRoomToFill(List& list, std::size_t count)
{
    list.SetRoom(WithRoomToSpare(count));
    list.reserve(count);
}

void MakeRoomToFill(RectangleIndex& index, int count)
{
    index.SetRoom(WithRoomToSpare(count));
    index.Reserve(count);
}

void AddBox(OwnBoxes& list, const Box& box)
{
    MakeRoomForLargeSheet(list);
    list.boxes.Append(box);
    list.boxBounds.Append(Rectangle::Around(list.PointsOf(box, Outline::Offset)));
}

/// Appends a box of `other` with copies of its contours.
void AddCopyOf(OwnBoxes& list, const BoxList& other, const Box& box)
{
    const int own = AppendPoints(list._AutoBoxPoints, other.PointsOf(box, Outline::Own));
    const bool isWidened = box._AutoBoxOffsetFirstPt != box._AutoBoxFirstPt;
    const int offset = isWidened ? AppendPoints(list._AutoBoxPoints, other.PointsOf(box, Outline::Offset)) : own;
    AddBox(list, {own, offset, box._AutoBoxNbPt, box._AutoBoxStatus, box._AutoBoxClearance});
}

/// Writes the contour and its offset at `first`, where there is room for them, or after the others.
Box WidenedBox(const Tracer& trace, SteadyList<Point>& list, int first, int status, PointSpan polygon, double clearance)
{
    const int count = static_cast<int>(polygon.size());
    const bool isWidened = std::abs(clearance) > kFine;
    const auto widen = [&](std::span<Point> written) {
        const std::span<Point> own = written.first(polygon.size());
        std::ranges::copy(polygon, own.begin());
        if (!HasObstacleOnLeft(polygon, status)) std::ranges::reverse(own);
        if (isWidened) AutoGetParallelRoute(trace, own, true, clearance, written.subspan(polygon.size()));
    };
    const std::size_t length = (isWidened ? 2 : 1) * polygon.size();
    if (first == 0) {
        first = static_cast<int>(list.size()) + 1;
        list.Append(length, widen);
    } else {
        list.Write(static_cast<std::size_t>(first) - 1, length, widen);
    }
    return {first, isWidened ? first + count : first, count, status, clearance};
}

void AddWidenedBox(const Tracer& trace, OwnBoxes& list, int status, PointSpan polygon, double clearance)
{
    AddBox(list, WidenedBox(trace, list._AutoBoxPoints, 0, status, polygon, clearance));
}

HRESULT SetMode(const Tracer& trace, const char* operation, bool& mode)
{
    trace.Enter(kOperations, operation, " ");
    if (trace.Replays()) ReplayMode(operation);
    mode = true;
    return S_OK;
}

/// Lengthens an axis-parallel stub until it ends on the grid.
void SnapStub(const Router& router, const Point& extremity, const Vector& direction, double& clearance)
{
    if (!IsAlongAxis(direction)) return;
    const double shift =
        AutoSnapPoint(router, extremity + clearance * direction, direction, -kFine, 2 * router._AutoGridStep);
    if (shift > kFine) clearance += shift;
}

/// Lengths are compared through their squares, which overflow from about 1.3e154 on. Below this bound the sums of a
/// few lengths and coordinates still square to finite numbers.
constexpr double kLongestLength = 1e150;

bool IsLength(double value)
{
    return value >= 0 && value <= kLongestLength;
}

bool IsWithinReach(const Point& point)
{
    return std::abs(point.x) <= kLongestLength && std::abs(point.y) <= kLongestLength;
}

/// A search for an extremity or a handle that is not finite or too far out, or with a clearance that turns back,
/// could only end in a route that does not join its ends. Directions of any finite length are normalised.
bool AreUsable(const InputParameters& inputs)
{
    const auto areWithinReach = [](const Points& points) { return std::ranges::all_of(points, IsWithinReach); };
    const auto areFinite = [](const Vectors& vectors) {
        return std::ranges::all_of(vectors, [](const Vector& vector) { return IsFinite(vector); });
    };
    return IsWithinReach(inputs.start) && IsWithinReach(inputs.end) && areWithinReach(inputs.handlePoints) &&
           IsFinite(inputs.startDir) && IsFinite(inputs.endDir) && areFinite(inputs.handleDirs) &&
           IsLength(inputs.startClearance) && IsLength(inputs.endClearance) && IsLength(inputs.width);
}

/// Whether each number other than 0 lies among the windows and comes once.
bool AreNamedOnce(const std::vector<int>& refs, const RefWindows& windows)
{
    std::vector<bool> isNamed(static_cast<std::size_t>(windows.Count()));
    for (const int ref : refs) {
        if (ref == 0) continue;
        const int offset = windows.OffsetOf(ref);
        if (offset < 0 || isNamed[static_cast<std::size_t>(offset)]) return false;
        isNamed[static_cast<std::size_t>(offset)] = true;
    }
    return true;
}

/// Routes to avoid that others share are copied before they change, and the routes added since they were shared
/// join them, with the same numbers.
void OwnRefRoutes(Router& router)
{
    if (router.refs.use_count() == 1 && router.addedRefs.RouteCount() == 0) return;
    auto own = std::make_shared<RefRoutes>(*router.refs);
    for (int ref = 1; ref <= router.addedRefs.RouteCount(); ++ref) own->Add(router.addedRefs.PointsOf(ref));
    router.refs = std::move(own);
    router.addedRefs = {};
}

void AddHandles(Router& router, const Points& points, const Vectors& directions)
{
    for (int handle = 1; handle <= std::min(points.Size(), directions.Size()); ++handle)
        if (directions[handle].Norm() > kCoarse)
            router.AddConstraint({{points[handle], directions[handle]}, kHandle, handle});
}

} // namespace

void routing::AddBareBox(Router& router, PointSpan contour, double clearance)
{
    const int first = AppendPoints(router.ownBoxes._AutoBoxPoints, contour);
    AddBox(router.ownBoxes, {first, first, static_cast<int>(contour.size()), BoxStatus::OuterLoop, clearance});
}

namespace {

/// Whether the thread is ending and has let go of the room left: routers that outlive it, as those of documents
/// still open at exit may, leave none. Plain, so that it can still be read then.
thread_local bool isRoomGone = false;

/// The router that `LeaveRoom` left on this thread, holding nothing but room; null when there is none.
struct LeftRoom {
    ~LeftRoom() { isRoomGone = true; }

    std::unique_ptr<Router> router;
};

thread_local LeftRoom leftRoom;

/// The room of the points of the candidates, which grows with the rest of the room of a search.
std::size_t RoomOf(const Router& router)
{
    return router._AutoRoutePoints.capacity();
}

} // namespace

ZemOrvAutomaticRouting::ZemOrvAutomaticRouting() : _router{std::make_unique<Router>()} {}

/// A copy is made to compute, which adds two stub boxes. Room for them and a few more spares a large sheet the copy of
/// all its obstacles that growing the lists would cost, when they are not shared.
ZemOrvAutomaticRouting::ZemOrvAutomaticRouting(const ZemOrvAutomaticRouting& other)
    : _router{std::make_unique<Router>(Router::TakingOverRoutes{})}
{
    constexpr int kRoomForBoxes = 8;
    constexpr int kPointsPerBox = 4;
    const OwnBoxes& original = other._router->ownBoxes;
    OwnBoxes& own = _router->ownBoxes;
    own._AutoBoxPoints.reserve(original._AutoBoxPoints.size() + kRoomForBoxes * kPointsPerBox);
    own.boxes.Reserve(original.boxes.Size() + kRoomForBoxes);
    own.boxBounds.Reserve(original.boxBounds.Size() + kRoomForBoxes);
    *_router = *other._router;
}

ZemOrvAutomaticRouting& ZemOrvAutomaticRouting::operator=(const ZemOrvAutomaticRouting& other)
{
    *_router = *other._router;
    return *this;
}

ZemOrvAutomaticRouting::~ZemOrvAutomaticRouting() = default;

HRESULT ZemOrvAutomaticRouting::AutoSetDebugTraces(const int& level)
{
    _router->trace = {level, level, level, level};
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoSetParallelRoutes()
{
    const Tracer& trace = _router->trace;
    trace.Enter(kOperations, "AutoSetParallelRoutes ");
    if (trace.Replays()) ReplayParallelRoutes();
    _router->_AutoParallelMode = true;
    trace.Leave(kOperations, "AutoSetParallelRoutes ");
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoSetCompleteMode()
{
    return SetMode(_router->trace, "AutoSetCompleteMode", _router->_AutoCompleteMode);
}

HRESULT ZemOrvAutomaticRouting::AutoSetImplicitMode()
{
    return SetMode(_router->trace, "AutoSetImplicitMode", _router->_AutoImplicitMode);
}

HRESULT ZemOrvAutomaticRouting::AutoSetFullySelectedMode()
{
    return SetMode(_router->trace, "AutoSetFullySelectedMode", _router->_AutoFullySelectedMode);
}

HRESULT ZemOrvAutomaticRouting::AutoSetGrid(const double& step)
{
    Router& router = *_router;
    if (step >= 0) router._AutoGridStep = step;
    if (router._AutoGridStep > kFine) {
        SnapStub(router, router._AutoStartPoint, router._AutoStartDir, router._AutoStartClearance);
        SnapStub(router, router._AutoEndPoint, router._AutoEndDir, router._AutoEndClearance);
    }
    router.trace.Leave(kOperations, "AutoSetGrid");
    if (router.trace.Replays()) ReplayGrid(step);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoSetInputParameters(const Point& start, const Vector& startDir, const Point& end,
                                                       const Vector& endDir, const Points& handlePoints,
                                                       const Vectors& handleDirs, const double& startClearance,
                                                       const double& endClearance, const double& width)
{
    Router& router = *_router;
    router.trace.Enter(kOperations, "AutoSetInputParameters ");
    const InputParameters inputs{start,      startDir,       end,          endDir, handlePoints,
                                 handleDirs, startClearance, endClearance, width};
    if (!AreUsable(inputs))
        return router.trace.LeaveWith(router.trace.Error(" ERROR invalid input parameters "), kOperations,
                                      "AutoSetInputParameters ");

    router._AutoStartPoint = start;
    router._AutoStartDir = startDir.Normalized();
    router._AutoEndPoint = end;
    router._AutoEndDir = endDir.Normalized();
    AddHandles(router, handlePoints, handleDirs);

    const double bundleRoom = router._AutoParallelMode ? width : 0;
    router._AutoStartClearance = startClearance + bundleRoom;
    router._AutoEndClearance = endClearance + bundleRoom;
    router._AutoWidth = width;
    if (router._AutoGridStep > kCoarse) AutoSetGrid(router._AutoGridStep);

    if (router.trace.Replays()) ReplayInputParameters(inputs);
    if (router.trace.Debugs()) PrintInputSummary(inputs);
    router.trace.Leave(kOperations, "AutoSetInputParameters ");
    return S_OK;
}

void RefRoutes::Add(PointSpan route)
{
    AppendRoute(route);
    for (int segment = 1; segment < std::ssize(route); ++segment) AppendSegment({RouteCount(), segment}, route);
    PackWhenSparse(route.size());
}

/// Appends a route with room for its points and its segments, which come next.
void RefRoutes::AppendRoute(PointSpan route)
{
    const int count = static_cast<int>(route.size());
    const int first = AppendPointsOf(RouteCount() + 1, route);
    const RefRoute added{first, count, count, SegmentCount() + 1, std::max(0, count - 1)};
    refRoutes.Append(added);
    refBounds.Append(Rectangle::Around(route));
    if (!IsOrthogonal(route, false)) obliqueRoutes.push_back(RouteCount());
}

int RefRoutes::AppendPointsOf(int ref, PointSpan route)
{
    const int first = AppendPoints(_AutoRefPoints, route);
    pointOwners.Append(route.size(), [&](std::span<int> owners) {
        std::ranges::fill(owners, 0);
        if (!owners.empty()) owners.front() = ref;
    });
    return first;
}

void RefRoutes::SetOwnerOfPoints(const RefRoute& route, int owner)
{
    if (route.pointRoom > 0) pointOwners.Set(static_cast<std::size_t>(route._AutoRefFirstPt) - 1, owner);
}

void RefRoutes::AppendSegment(const RefSegment& segment, PointSpan route)
{
    refSegments.Append(segment);
    const MeasuredRefSegment measured = MeasuredSegmentOf(route, segment.segment);
    const Heading heading = HeadingOf(measured.measured);
    const Rectangle bounds = Rectangle::Around(route[segment.segment - 1], route[segment.segment]);
    // The index of its heading takes its bounds as a newcomer, the other an empty box, unless both hold an empty box
    // there already.
    if (SegmentCount() <= BoundsOf(SegmentIndex::NearX).Size()) {
        IndexSegment(SegmentCount(), heading, bounds);
    } else {
        BoundsOf(IndexOfHeading(heading)).Append(bounds);
        BoundsOf(OtherIndex(IndexOfHeading(heading))).Append(Rectangle{});
        ++segmentsOfHeading[static_cast<std::size_t>(heading)];
    }
    measuredSegments.Append(measured);
}

void RefRoutes::Replace(int ref, PointSpan route)
{
    const int count = static_cast<int>(route.size());
    RefRoute stored = RouteAt(ref);
    if (count > stored.pointRoom) {
        unusedPoints += stored.pointRoom;
        SetOwnerOfPoints(stored, 0);
        stored._AutoRefFirstPt = AppendPointsOf(ref, route);
        stored.pointRoom = count;
    } else {
        _AutoRefPoints.Write(static_cast<std::size_t>(stored._AutoRefFirstPt) - 1, route);
    }
    stored._AutoRefNbPt = count;
    refRoutes.Set(static_cast<std::size_t>(ref) - 1, stored);
    refBounds.Set(ref, Rectangle::Around(route));
    SetOblique(ref, !IsOrthogonal(route, false));
    PlaceSegments(ref, route);
    PackWhenSparse(route.size());
}

void RefRoutes::PlaceSegments(int ref, PointSpan route)
{
    RefRoute stored = RouteAt(ref);
    const int count = std::max(0, static_cast<int>(route.size()) - 1);
    const bool isMoving = count > stored.segmentRoom;
    for (int segment = 1; segment <= stored.segmentRoom; ++segment) {
        const bool isUsed = !isMoving && segment <= count;
        SetSegment(stored.firstSegment + segment - 1, isUsed ? RefSegment{ref, segment} : RefSegment{0, 0}, route);
    }
    if (count == 0 && stored.segmentRoom > 0) {
        stored.segmentRoom = 0;
        refRoutes.Set(static_cast<std::size_t>(ref) - 1, stored);
    }
    if (!isMoving) return;
    stored.firstSegment = SegmentCount() + 1;
    stored.segmentRoom = count;
    refRoutes.Set(static_cast<std::size_t>(ref) - 1, stored);
    for (int segment = 1; segment <= count; ++segment) AppendSegment({ref, segment}, route);
}

void RefRoutes::SetSegment(int number, const RefSegment& segment, PointSpan route)
{
    const auto offset = static_cast<std::size_t>(number) - 1;
    if ((SegmentAt(number).ref == 0) != (segment.ref == 0)) emptySegments += segment.ref == 0 ? 1 : -1;
    const bool wasUsed = SegmentAt(number).ref != 0;
    refSegments.Set(offset, segment);
    const bool isUsed = segment.ref != 0;
    const MeasuredRefSegment measured = isUsed ? MeasuredSegmentOf(route, segment.segment) : kNoMeasuredSegment;
    const Heading heading = HeadingOf(measured.measured);
    // Only the index that held it and the one that takes it change. One that does both is given the new bounds in
    // place of the old, which writes only the slabs between them.
    if (wasUsed) UnindexSegment(number, isUsed ? std::optional{IndexOfHeading(heading)} : std::nullopt);
    if (isUsed) IndexSegment(number, heading, Rectangle::Around(route[segment.segment - 1], route[segment.segment]));
    measuredSegments.Set(offset, measured);
}

void RefRoutes::IndexSegment(int number, Heading heading, const Rectangle& bounds)
{
    BoundsOf(IndexOfHeading(heading)).Set(number, bounds);
    ++segmentsOfHeading[static_cast<std::size_t>(heading)];
}

void RefRoutes::UnindexSegment(int number, std::optional<SegmentIndex> next)
{
    const Heading heading = HeadingOf(MeasuredSegmentAt(number).measured);
    if (IndexOfHeading(heading) != next) BoundsOf(IndexOfHeading(heading)).Set(number, Rectangle{});
    --segmentsOfHeading[static_cast<std::size_t>(heading)];
}

void RefRoutes::SetOblique(int ref, bool isOblique)
{
    const auto place = std::ranges::lower_bound(obliqueRoutes, ref);
    const bool wasOblique = place != obliqueRoutes.end() && *place == ref;
    if (isOblique && !wasOblique) obliqueRoutes.insert(place, ref);
    if (!isOblique && wasOblique) obliqueRoutes.erase(place);
}

void RefRoutes::Renumber(const std::vector<int>& refs)
{
    std::vector<int> numbers(static_cast<std::size_t>(RouteCount()) + 1); ///< The new one of each, or 0.
    SteadyList<RefRoute> renumbered;
    RectangleIndex bounds;
    MakeRoomToFill(renumbered, refs.size());
    MakeRoomToFill(bounds, static_cast<int>(refs.size()));
    for (const int ref : refs) {
        const RefRoute route =
            ref != 0 ? RouteAt(ref) : Roomless(static_cast<int>(_AutoRefPoints.size()), SegmentCount());
        renumbered.Append(std::span{&route, 1});
        bounds.Append(ref != 0 ? refBounds[ref] : Rectangle{});
        if (ref == 0) continue;
        numbers[static_cast<std::size_t>(ref)] = static_cast<int>(renumbered.size());
        SetOwnerOfPoints(route, static_cast<int>(renumbered.size()));
    }
    // A route that is dropped leaves its room unused.
    for (int ref = 1; ref <= RouteCount(); ++ref)
        if (numbers[static_cast<std::size_t>(ref)] == 0) DropRoom(RouteAt(ref));
    refSegments.Write(0, refSegments.size(), [&](std::span<RefSegment> segments) {
        for (RefSegment& segment : segments)
            if (segment.ref != 0) segment.ref = numbers[static_cast<std::size_t>(segment.ref)];
    });
    for (int& ref : obliqueRoutes) ref = numbers[static_cast<std::size_t>(ref)];
    std::erase(obliqueRoutes, 0);
    std::ranges::sort(obliqueRoutes);
    refRoutes = std::move(renumbered);
    refBounds = std::move(bounds);
    refBounds.Build();
    PackWhenSparse(0);
}

void RefRoutes::Renumber(const RefWindows& windows, const std::vector<int>& refs)
{
    const int count = static_cast<int>(refs.size());
    const auto offset = [&](int ref) { return static_cast<std::size_t>(windows.OffsetOf(ref)); };
    std::vector<int> places; ///< The number of each position among the windows.
    places.reserve(refs.size());
    for (const auto& [first, size] : windows.All())
        for (int place = first; place < first + size; ++place) places.push_back(place);
    std::vector<std::size_t> sources(refs.size()); ///< The position of the one that each takes, when it takes one.
    std::vector<int> numbers(refs.size());         ///< The new one of each, by its position among the windows, or 0.
    for (std::size_t at = 0; at < refs.size(); ++at)
        if (refs[at] != 0) {
            sources[at] = offset(refs[at]);
            numbers[sources[at]] = places[at];
        }
    std::vector<RefRoute> routes;
    std::vector<Rectangle> bounds;
    routes.reserve(refs.size());
    bounds.reserve(refs.size());
    for (const auto& [first, size] : windows.All())
        for (int ref = first; ref < first + size; ++ref) {
            routes.push_back(RouteAt(ref));
            bounds.push_back(refBounds[ref]);
        }
    RenameOwnersAmong(routes, numbers);
    std::vector<Rectangle> moved;
    moved.reserve(refs.size());
    for (int at = 0; at < count; ++at) {
        const int ref = refs[static_cast<std::size_t>(at)];
        const std::size_t source = sources[static_cast<std::size_t>(at)];
        refRoutes.Set(static_cast<std::size_t>(places[static_cast<std::size_t>(at)]) - 1,
                      ref != 0 ? routes[source] : Roomless(static_cast<int>(_AutoRefPoints.size()), SegmentCount()));
        moved.push_back(ref != 0 ? bounds[source] : Rectangle{});
    }
    std::size_t assigned = 0;
    for (const auto& [first, size] : windows.All()) {
        refBounds.Assign(first, std::span{moved}.subspan(assigned, static_cast<std::size_t>(size)));
        assigned += static_cast<std::size_t>(size);
    }
    RenumberObliqueAmong(windows, numbers);
    PackWhenSparse(refs.size());
}

/// Has the points and the segments of each of the routes of the windows name its new number, the one at the same
/// position in `numbers`, or drops its room for 0. Only the segments of the routes of the windows name them.
void RefRoutes::RenameOwnersAmong(std::span<const RefRoute> routes, const std::vector<int>& numbers)
{
    for (std::size_t at = 0; at < routes.size(); ++at) {
        const RefRoute& route = routes[at];
        const int number = numbers[at];
        if (number == 0) {
            DropRoom(route);
            continue;
        }
        SetOwnerOfPoints(route, number);
        for (int segment = route.firstSegment; segment < route.firstSegment + route.segmentRoom; ++segment)
            if (const RefSegment& held = SegmentAt(segment); held.ref != 0)
                refSegments.Set(static_cast<std::size_t>(segment) - 1, {number, held.segment});
    }
}

/// Gives the oblique routes of the windows their new numbers, by their positions among them, dropping those that
/// take none; they stay among those before, between and after the windows.
void RefRoutes::RenumberObliqueAmong(const RefWindows& windows, const std::vector<int>& numbers)
{
    const auto low = std::ranges::lower_bound(obliqueRoutes, windows.First());
    const auto high = std::ranges::upper_bound(obliqueRoutes, windows.Last());
    for (auto oblique = low; oblique != high; ++oblique)
        if (const int offset = windows.OffsetOf(*oblique); offset >= 0)
            *oblique = numbers[static_cast<std::size_t>(offset)];
    std::sort(low, high);
    obliqueRoutes.erase(low, std::upper_bound(low, high, 0));
}

/// A route that is dropped leaves its room unused, and its segments empty.
void RefRoutes::DropRoom(const RefRoute& dropped)
{
    unusedPoints += dropped.pointRoom;
    SetOwnerOfPoints(dropped, 0);
    for (int segment = dropped.firstSegment; segment < dropped.firstSegment + dropped.segmentRoom; ++segment)
        if (SegmentAt(segment).ref != 0) SetSegment(segment, {0, 0}, {});
}

/// A route without a path, whose room begins after all points and all segments.
RefRoute RefRoutes::Roomless(int points, int segments)
{
    return {points + 1, 0, 0, segments + 1};
}

void RefRoutes::PackWhenSparse(std::size_t places)
{
    // Each change reads this many places, and more for each that it writes or leaves than it can add to the lists,
    // so that the packing reaches their end.
    constexpr std::size_t kFewestPacked = 64;
    constexpr std::size_t kPackedPerPlace = 4;
    const bool isSparse = 2 * unusedPoints > std::ssize(_AutoRefPoints) || 2 * emptySegments > SegmentCount();
    if (isSparse && !pointPacking && !segmentPacking) {
        pointPacking = Packing{0, 0};
        segmentPacking = Packing{0, 0};
    }
    const std::size_t budget = kFewestPacked + kPackedPerPlace * places;
    if (pointPacking) PackPoints(budget);
    if (segmentPacking) PackSegments(budget);
}

void RefRoutes::PackPoints(std::size_t budget)
{
    Packing& packing = *pointPacking;
    const std::size_t end = std::min(_AutoRefPoints.size(), packing.read + budget);
    while (packing.read < end) {
        const int owner = pointOwners[packing.read];
        if (owner == 0) {
            ++packing.read;
            --unusedPoints;
            continue;
        }
        // The room keeps the points alone; an empty one is left.
        RefRoute route = RouteAt(owner);
        const auto kept = static_cast<std::size_t>(route._AutoRefNbPt);
        if (packing.packed < packing.read) MoveDown(_AutoRefPoints, packing.read, kept, packing.packed);
        pointOwners.Set(packing.read, 0);
        if (kept > 0) pointOwners.Set(packing.packed, owner);
        packing.read += static_cast<std::size_t>(route.pointRoom);
        route._AutoRefFirstPt = static_cast<int>(packing.packed) + 1;
        route.pointRoom = static_cast<int>(kept);
        packing.packed += kept;
        refRoutes.Set(static_cast<std::size_t>(owner) - 1, route);
    }
    if (packing.read < _AutoRefPoints.size()) return;
    _AutoRefPoints.Truncate(packing.packed);
    pointOwners.Truncate(packing.packed);
    pointPacking.reset();
}

void RefRoutes::PackSegments(std::size_t budget)
{
    Packing& packing = *segmentPacking;
    // The first place that a segment is moved to and the first that one is moved from, or none.
    std::optional<std::size_t> firstTo;
    std::size_t firstFrom = 0;
    std::vector<std::size_t> sources; ///< Of those moved, in their order.
    const std::size_t end = std::min(refSegments.size(), packing.read + budget);
    while (packing.read < end) {
        const int owner = refSegments[packing.read].ref;
        if (owner == 0) {
            ++packing.read;
            --emptySegments;
            continue;
        }
        // The room keeps the segments alone.
        RefRoute route = RouteAt(owner);
        const int kept = std::max(0, route._AutoRefNbPt - 1);
        const auto count = static_cast<std::size_t>(kept);
        if (packing.packed < packing.read) {
            if (!firstTo) {
                firstTo = packing.packed;
                firstFrom = packing.read;
            }
            MoveDown(refSegments, packing.read, count, packing.packed);
            MoveDown(measuredSegments, packing.read, count, packing.packed);
            for (std::size_t segment = 0; segment < count; ++segment) sources.push_back(packing.read + segment);
        }
        emptySegments -= route.segmentRoom - kept;
        packing.read += static_cast<std::size_t>(route.segmentRoom);
        route.firstSegment = static_cast<int>(packing.packed) + 1;
        route.segmentRoom = kept;
        packing.packed += count;
        refRoutes.Set(static_cast<std::size_t>(owner) - 1, route);
    }
    if (firstTo) MoveBoundsDown(*firstTo, sources, std::max(packing.packed, firstFrom), packing.read);
    if (packing.read < refSegments.size()) return;
    refSegments.Truncate(packing.packed);
    measuredSegments.Truncate(packing.packed);
    segmentPacking.reset();
}

void RefRoutes::MoveBoundsDown(std::size_t to, std::span<const std::size_t> sources, std::size_t emptied,
                               std::size_t end)
{
    // Places moved to and places left that meet are written in one pass.
    const bool isOneRange = emptied == to + sources.size();
    for (RectangleIndex& bounds : refSegmentBounds) {
        std::vector<Rectangle> moved;
        moved.reserve(isOneRange ? end - to : sources.size());
        for (const std::size_t source : sources) moved.push_back(bounds[static_cast<int>(source) + 1]);
        if (isOneRange) moved.resize(end - to);
        bounds.Assign(static_cast<int>(to) + 1, moved);
        if (!isOneRange) bounds.Assign(static_cast<int>(emptied) + 1, std::vector<Rectangle>(end - emptied));
    }
    refSegments.Write(emptied, end - emptied, [](std::span<RefSegment> left) {
        std::ranges::fill(left, RefSegment{0, 0});
    });
    measuredSegments.Write(emptied, end - emptied,
                           [](std::span<MeasuredRefSegment> left) { std::ranges::fill(left, kNoMeasuredSegment); });
}

HRESULT ZemOrvAutomaticRouting::AutoSetRefRoute(const Points& points, const int& first, const int& count)
{
    Router& router = *_router;
    router.trace.Enter(kOperations, "AutoSetRefRoute ");
    const bool isValid = IsSliceOf(points, first, count);
    if (isValid) {
        // Routes that others share are added to them only while nobody else holds them, and before any of its own.
        const bool isAlone = router.refs.use_count() == 1 && router.addedRefs.RouteCount() == 0;
        (isAlone ? *router.refs : router.addedRefs).Add(Slice(points, first, count));
    }
    router.trace.Leave(kOperations, "AutoSetRefRoute ");
    return isValid || count <= 0 ? S_OK : E_FAIL;
}

HRESULT ZemOrvAutomaticRouting::AutoReplaceRefRoute(const int& ref, const Points& points, const int& first,
                                                    const int& count)
{
    Router& router = *_router;
    const bool isValid = ref >= 1 && ref <= router.StoredRefCount() && (count <= 0 || IsSliceOf(points, first, count));
    if (!isValid) return E_FAIL;
    const PointSpan route = count > 0 ? Slice(points, first, count) : PointSpan{};
    const int shared = router.SharedRefCount();
    if (ref > shared) {
        router.addedRefs.Replace(ref - shared, route);
        return S_OK;
    }
    if (router.refs.use_count() > 1) router.refs = std::make_shared<RefRoutes>(*router.refs);
    router.refs->Replace(ref, route);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoRenumberRefRoutes(const std::vector<int>& refs)
{
    Router& router = *_router;
    if (!AreNamedOnce(refs, RefWindows{1, router.StoredRefCount()}) || !router.leftOutRefs.empty()) return E_FAIL;
    OwnRefRoutes(router);
    router.refs->Renumber(refs);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoRenumberRefRoutes(int first, const std::vector<int>& refs)
{
    return AutoRenumberRefRoutes({{first, static_cast<int>(refs.size())}}, refs);
}

HRESULT ZemOrvAutomaticRouting::AutoRenumberRefRoutes(const std::vector<std::pair<int, int>>& windows,
                                                      const std::vector<int>& refs)
{
    Router& router = *_router;
    const RefWindows among{windows};
    if (!among.AreWithin(router.StoredRefCount()) || among.Count() != std::ssize(refs) || !AreNamedOnce(refs, among) ||
        !router.leftOutRefs.empty())
        return E_FAIL;
    OwnRefRoutes(router);
    router.refs->Renumber(among, refs);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoGetRefRoutesNear(const ZemMathBox2D& area, ZemRawCollint& refs)
{
    Router& router = *_router;
    router.refs->Index();
    router.addedRefs.Index();
    for (const int ref : router.refs->refBounds.Overlapping(area)) refs.Append(ref);
    for (const int ref : router.addedRefs.refBounds.Overlapping(area)) refs.Append(ref + router.SharedRefCount());
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoIndexInputs()
{
    Router& router = *_router;
    if (!router.sharedBoxes) router.ShareOwnBoxes();
    router.IndexObstacles();
    router.CountOrthogonalBoxes();
    return S_OK;
}

void Router::ShareOwnBoxes()
{
    auto shared = std::make_shared<SharedBoxes>();
    static_cast<BoxList&>(*shared) = std::move(ownBoxes);
    MakeRoomToFill(shared->boxes, static_cast<std::size_t>(ownBoxes.boxes.Size()));
    shared->boxes.Append(std::span<const Box>{ownBoxes.boxes.begin(), ownBoxes.boxes.end()});
    ownBoxes = {};
    // Shared boxes live long: their points keep no room that they fill before they grow a few at a time.
    SteadyList<Point>& points = shared->_AutoBoxPoints;
    points.SetRoom(std::min(points.capacity(), WithRoomToSpare(points.size())));
    shared->boxBounds.Build();
    for (int box = 1; box <= shared->BoxCount(); ++box)
        if (!IsOrthogonalBox(*shared, shared->BoxAt(box))) shared->obliqueBoxes.push_back(box);
    sharedBoxes = std::move(shared);
    firstBoxes = 0;
    orthogonalBoxes = 0;
    leftOutBoxes.clear();
    changedBoxes.clear();
}

HRESULT ZemOrvAutomaticRouting::AutoShareBoxesOf(const ZemOrvAutomaticRouting& other)
{
    Router& router = *_router;
    const Router& source = *other._router;
    if (router.sharedBoxes || !source.sharedBoxes || source.ownBoxes.boxes.Size() != 0) return E_FAIL;
    router.sharedBoxes = source.sharedBoxes;
    router.firstBoxes = router.ownBoxes.boxes.Size();
    router.leftOutBoxes = router.sharedBoxes->emptyBoxes;
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoCopySharedBoxesOf(const ZemOrvAutomaticRouting& other)
{
    Router& router = *_router;
    const std::shared_ptr<const SharedBoxes>& shared = other._router->sharedBoxes;
    if (!shared) return E_FAIL;
    OwnBoxes& own = router.ownBoxes;
    const int count = own.boxes.Size() + shared->BoxCount() - static_cast<int>(shared->emptyBoxes.size());
    own._AutoBoxPoints.reserve(WithRoomToSpare(own._AutoBoxPoints.size() + shared->_AutoBoxPoints.size()));
    own.boxes.Reserve(WithRoomToSpare(count));
    own.boxBounds.Reserve(WithRoomToSpare(count));
    auto empty = shared->emptyBoxes.begin();
    for (int box = 1; box <= shared->BoxCount(); ++box) {
        if (empty != shared->emptyBoxes.end() && *empty == box)
            ++empty;
        else
            AddCopyOf(own, *shared, shared->BoxAt(box));
    }
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoLeaveOutSharedBox(const int& box)
{
    Router& router = *_router;
    if (!router.sharedBoxes || !router.changedBoxes.empty()) return E_FAIL;
    const std::vector<int>& empty = router.sharedBoxes->emptyBoxes;
    if (box < 1 || box > router.sharedBoxes->BoxCount() - std::ssize(empty)) return E_FAIL;
    const int stored = NumberOfRank(empty, box);
    std::vector<int>& leftOut = router.leftOutBoxes;
    const auto place = std::ranges::lower_bound(leftOut, stored);
    if (place == leftOut.end() || *place != stored) leftOut.insert(place, stored);
    return S_OK;
}

namespace {

/// The shared boxes of a router, to be changed: the routers that share them keep those they had. Shared boxes are
/// always made changeable, and once this router alone holds them nobody else sees them change.
SharedBoxes& OwnSharedBoxes(Router& router)
{
    if (router.sharedBoxes.use_count() > 1) router.sharedBoxes = std::make_shared<SharedBoxes>(*router.sharedBoxes);
    return const_cast<SharedBoxes&>(*router.sharedBoxes);
}

/// Drops the `erased` numbers, in rising order, from a list in rising order, and moves each other number down by as
/// many of them as are below it.
void RenumberWithout(std::vector<int>& list, const std::vector<int>& erased)
{
    std::erase_if(list, [&](int number) { return std::ranges::binary_search(erased, number); });
    for (int& number : list) number -= static_cast<int>(std::ranges::lower_bound(erased, number) - erased.begin());
}

/// The points that the contours of a box take, written one after the other, or 0 for a vacancy, which has none.
std::size_t RoomOf(const Box& box)
{
    const auto count = static_cast<std::size_t>(box._AutoBoxNbPt);
    if (box._AutoBoxOffsetFirstPt == box._AutoBoxFirstPt) return count;
    return box._AutoBoxOffsetFirstPt == box._AutoBoxFirstPt + box._AutoBoxNbPt ? 2 * count : 0;
}

/// Leaves the room of the contours of a box that goes, or that is given others elsewhere, to those that come.
void FreeRoomOf(SharedBoxes& shared, const Box& box)
{
    const std::size_t length = RoomOf(box);
    if (length == 0) return;
    if (shared.freeRoom.size() <= length) shared.freeRoom.resize(length + 1);
    shared.freeRoom[length].push_back(box._AutoBoxFirstPt);
}

/// The first point of the room left by contours as long as those of `polygon` once widened, taken, or 0 when there
/// is none: they then go after all others. All boxes of a sheet have as many points.
int TakeFreeRoom(SharedBoxes& shared, const Points& polygon, double clearance)
{
    const auto length = static_cast<std::size_t>(polygon.Size()) * (std::abs(clearance) > kFine ? 2 : 1);
    if (length >= shared.freeRoom.size() || shared.freeRoom[length].empty()) return 0;
    const int first = shared.freeRoom[length].back();
    shared.freeRoom[length].pop_back();
    return first;
}

/// Inserts into or erases from a list in rising order.
void SetMember(std::vector<int>& list, int number, bool isMember)
{
    const auto place = std::ranges::lower_bound(list, number);
    const bool wasMember = place != list.end() && *place == number;
    if (isMember && !wasMember) list.insert(place, number);
    if (!isMember && wasMember) list.erase(place);
}

} // namespace

HRESULT ZemOrvAutomaticRouting::AutoAppendSharedBox(const Points& polygon, const double& clearance)
{
    Router& router = *_router;
    if (!router.sharedBoxes || polygon.IsEmpty()) return E_FAIL;
    SharedBoxes& shared = OwnSharedBoxes(router);
    const double widening = std::max(router._AutoWidth, clearance);
    const Box added = WidenedBox(router.trace, shared._AutoBoxPoints, TakeFreeRoom(shared, polygon, widening),
                                 OuterLoop, polygon, widening);
    shared.boxes.Append(added);
    shared.boxBounds.Append(Rectangle::Around(shared.PointsOf(added, Outline::Offset)));
    if (!Router::IsOrthogonalBox(shared, added)) shared.obliqueBoxes.push_back(shared.BoxCount());
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoInsertSharedBox(const int& box, const Points& polygon, const double& clearance,
                                                    const int& vacancies)
{
    Router& router = *_router;
    if (!router.sharedBoxes || !router.changedBoxes.empty() || box < 1 || box > router.sharedBoxes->BoxCount() + 1 ||
        polygon.IsEmpty() || vacancies < 0 || vacancies > kMostVacancies)
        return E_FAIL;
    SharedBoxes& shared = OwnSharedBoxes(router);
    const double widening = std::max(router._AutoWidth, clearance);
    const Box added = WidenedBox(router.trace, shared._AutoBoxPoints, TakeFreeRoom(shared, polygon, widening),
                                 OuterLoop, polygon, widening);
    // A vacancy has no points of its own, so that a contour given to it later takes new ones.
    const Box vacancy{1, 1, 0, OuterLoop, 0};
    for (int vacant = 0; vacant <= vacancies; ++vacant) shared.boxes.Append(vacant == 0 ? added : vacancy);
    const auto moved = static_cast<std::size_t>(box) - 1;
    shared.boxes.Write(moved, shared.boxes.size() - moved, [&](std::span<Box> boxes) {
        std::rotate(boxes.begin(), boxes.end() - (vacancies + 1), boxes.end());
    });
    std::vector<Rectangle> bounds(static_cast<std::size_t>(vacancies) + 1);
    bounds.front() = Rectangle::Around(shared.PointsOf(added, Outline::Offset));
    shared.boxBounds.Insert(box, bounds);
    // The lists stay in rising order, and no longer hold `box`.
    for (std::vector<int>* numbers : {&shared.obliqueBoxes, &shared.emptyBoxes, &router.leftOutBoxes})
        for (int& number : *numbers)
            if (number >= box) number += vacancies + 1;
    if (!Router::IsOrthogonalBox(shared, added)) SetMember(shared.obliqueBoxes, box, true);
    for (std::vector<int>* numbers : {&shared.emptyBoxes, &router.leftOutBoxes}) {
        const auto place = std::ranges::lower_bound(*numbers, box);
        const auto first = numbers->insert(place, static_cast<std::size_t>(vacancies), 0);
        std::iota(first, first + vacancies, box + 1);
    }
    return S_OK;
}

namespace {

/// Moves the items of a list, the first of which is numbered `first`, up over the room at its end, so that the `i`-th
/// of `newcomers` lands before the item numbered `befores[i]`, in rising order and from `first` on, as the list was
/// numbered before, those before one item in their order: a run between two of them at a time moves once, the last
/// first.
template <class Iterator, class Item>
void SpreadOverRoom(Iterator items, int first, Iterator end, std::span<const int> befores,
                    std::span<const Item> newcomers)
{
    Iterator read = end - static_cast<std::ptrdiff_t>(newcomers.size());
    for (std::size_t newcomer = newcomers.size(); newcomer-- > 0;) {
        const Iterator before = items + (befores[newcomer] - first);
        end = std::move_backward(before, read, end);
        *--end = newcomers[newcomer];
        read = before;
    }
}

/// Whether the polygons, none empty, can come in as boxes before those numbered `befores`, in rising order and each
/// one of the shared boxes or the place after the last, while the shared boxes are indexed and not changed.
bool AreInsertable(const Router& router, const std::vector<int>& befores, const std::vector<Points>& polygons)
{
    const auto isEmpty = [](const Points& polygon) { return polygon.IsEmpty(); };
    return router.sharedBoxes && router.changedBoxes.empty() && befores.size() == polygons.size() && !befores.empty() &&
           befores.front() >= 1 && befores.back() <= router.sharedBoxes->BoxCount() + 1 &&
           std::ranges::is_sorted(befores) && !std::ranges::any_of(polygons, isEmpty);
}

/// The boxes made of polygons, with their bounds, before they take their places among the shared boxes.
struct Newcomers {
    std::vector<Box> boxes;
    std::vector<Rectangle> bounds;
};

/// The polygons as boxes widened by `widening`, their points in room taken among the shared boxes' own.
Newcomers WidenedNewcomers(Router& router, SharedBoxes& shared, const std::vector<Points>& polygons, double widening)
{
    Newcomers added;
    for (const Points& polygon : polygons) {
        added.boxes.push_back(WidenedBox(router.trace, shared._AutoBoxPoints, TakeFreeRoom(shared, polygon, widening),
                                         BoxStatus::OuterLoop, polygon, widening));
        added.bounds.push_back(Rectangle::Around(shared.PointsOf(added.boxes.back(), Outline::Offset)));
    }
    return added;
}

/// Puts each newcomer before the box numbered as its entry of `befores`, in the list of boxes and in the index.
void InsertNewcomers(SharedBoxes& shared, const std::vector<int>& befores, const Newcomers& added)
{
    // The index is given the bounds from the first newcomer on anew, empty ones as they were, in a pass over the words.
    const int first = befores.front();
    std::vector<Rectangle> bounds;
    bounds.reserve(static_cast<std::size_t>(shared.BoxCount() - first + 1) + added.boxes.size());
    for (int box = first; box <= shared.BoxCount(); ++box) bounds.push_back(shared.boxBounds[box]);
    bounds.resize(bounds.size() + added.boxes.size());
    for (const Box& box : added.boxes) {
        shared.boxes.Append(box);
        shared.boxBounds.Append({});
    }
    const auto firstMoved = static_cast<std::size_t>(first) - 1;
    shared.boxes.Write(firstMoved, shared.boxes.size() - firstMoved, [&](std::span<Box> items) {
        SpreadOverRoom(items.begin(), first, items.end(), befores, std::span<const Box>{added.boxes});
    });
    SpreadOverRoom(bounds.begin(), first, bounds.end(), befores, std::span<const Rectangle>{added.bounds});
    shared.boxBounds.Assign(first, bounds);
}

/// Each number from the first newcomer's on moves up by the newcomers before it, and the lists stay in rising order;
/// the oblique newcomers join theirs.
void RenumberAfterNewcomers(Router& router, SharedBoxes& shared, const std::vector<int>& befores,
                            const std::vector<Box>& added)
{
    const auto moved = [&](int number) {
        return number + static_cast<int>(std::ranges::upper_bound(befores, number) - befores.begin());
    };
    for (std::vector<int>* numbers : {&shared.obliqueBoxes, &shared.emptyBoxes, &router.leftOutBoxes})
        for (int& number : *numbers) number = moved(number);
    for (std::size_t newcomer = 0; newcomer < added.size(); ++newcomer)
        if (!Router::IsOrthogonalBox(shared, added[newcomer]))
            SetMember(shared.obliqueBoxes, befores[newcomer] + static_cast<int>(newcomer), true);
}

} // namespace

HRESULT ZemOrvAutomaticRouting::AutoInsertSharedBoxes(const std::vector<int>& boxes,
                                                      const std::vector<Points>& polygons, const double& clearance)
{
    Router& router = *_router;
    if (!AreInsertable(router, boxes, polygons)) return E_FAIL;
    SharedBoxes& shared = OwnSharedBoxes(router);
    const Newcomers added = WidenedNewcomers(router, shared, polygons, std::max(router._AutoWidth, clearance));
    InsertNewcomers(shared, boxes, added);
    RenumberAfterNewcomers(router, shared, boxes, added.boxes);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoEraseSharedBoxes(const std::vector<int>& boxes)
{
    Router& router = *_router;
    if (!router.sharedBoxes || !router.changedBoxes.empty() ||
        std::ranges::adjacent_find(boxes, std::greater_equal<>{}) != boxes.end() ||
        !std::ranges::includes(router.sharedBoxes->emptyBoxes, boxes))
        return E_FAIL;
    SharedBoxes& shared = OwnSharedBoxes(router);
    for (const int box : boxes) FreeRoomOf(shared, shared.BoxAt(box));
    ErasePositions(shared.boxes, boxes);
    shared.boxBounds.Erase(boxes);
    for (std::vector<int>* numbers : {&shared.obliqueBoxes, &shared.emptyBoxes, &router.leftOutBoxes})
        RenumberWithout(*numbers, boxes);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoIndexSharedBoxes()
{
    Router& router = *_router;
    if (!router.sharedBoxes || !router.changedBoxes.empty()) return E_FAIL;
    // An index that has grown with its boxes has room for more already.
    OwnSharedBoxes(router).boxBounds.Build();
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoGetEmptySharedBoxes(std::vector<int>& boxes) const
{
    const Router& router = *_router;
    if (!router.sharedBoxes) return E_FAIL;
    boxes = router.sharedBoxes->emptyBoxes;
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoEmptySharedBox(const int& box)
{
    Router& router = *_router;
    if (!router.sharedBoxes || box < 1 || box > router.sharedBoxes->BoxCount()) return E_FAIL;
    SharedBoxes& shared = OwnSharedBoxes(router);
    shared.boxBounds.Set(box, Rectangle{});
    SetMember(shared.obliqueBoxes, box, false);
    SetMember(shared.emptyBoxes, box, true);
    SetMember(router.leftOutBoxes, box, true);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoRestoreSharedBox(const int& box)
{
    Router& router = *_router;
    if (!router.sharedBoxes || box < 1 || box > router.sharedBoxes->BoxCount()) return E_FAIL;
    if (!std::ranges::binary_search(router.sharedBoxes->emptyBoxes, box)) return S_OK;
    if (router.sharedBoxes->BoxAt(box)._AutoBoxNbPt == 0) return E_FAIL;
    SharedBoxes& shared = OwnSharedBoxes(router);
    const Box& restored = shared.BoxAt(box);
    shared.boxBounds.Set(box, Rectangle::Around(shared.PointsOf(restored, Outline::Offset)));
    SetMember(shared.obliqueBoxes, box, !Router::IsOrthogonalBox(shared, restored));
    SetMember(shared.emptyBoxes, box, false);
    SetMember(router.leftOutBoxes, box, false);
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoReplaceSharedBox(const int& box, const Points& polygon, const double& clearance)
{
    Router& router = *_router;
    if (!router.sharedBoxes || box < 1 || box > router.sharedBoxes->BoxCount() || polygon.IsEmpty()) return E_FAIL;
    SharedBoxes& shared = OwnSharedBoxes(router);
    if (std::ranges::binary_search(shared.emptyBoxes, box)) {
        SetMember(shared.emptyBoxes, box, false);
        SetMember(router.leftOutBoxes, box, false);
    }
    const Box& old = shared.BoxAt(box);
    const double widening = std::max(router._AutoWidth, clearance);
    const bool isWidened = std::abs(widening) > kFine;
    const bool fits =
        old._AutoBoxNbPt == polygon.Size() && (old._AutoBoxOffsetFirstPt != old._AutoBoxFirstPt) == isWidened;
    if (!fits) FreeRoomOf(shared, old);
    const Box replaced =
        WidenedBox(router.trace, shared._AutoBoxPoints,
                   fits ? old._AutoBoxFirstPt : TakeFreeRoom(shared, polygon, widening), OuterLoop, polygon, widening);
    shared.SetBox(box, replaced);
    shared.boxBounds.Set(box, Rectangle::Around(shared.PointsOf(replaced, Outline::Offset)));
    SetMember(shared.obliqueBoxes, box, !Router::IsOrthogonalBox(shared, replaced));
    return S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoLeaveOutRefRoute(const int& ref)
{
    Router& router = *_router;
    if (ref < 1 || ref > router.StoredRefCount()) return E_FAIL;
    std::vector<int>& leftOut = router.leftOutRefs;
    router.leftOutSet.clear();
    const auto place = std::ranges::lower_bound(leftOut, ref);
    if (place == leftOut.end() || *place != ref) leftOut.insert(place, ref);
    return S_OK;
}

void ZemOrvAutomaticRouting::TakeLeftRoom()
{
    if (!isRoomGone && leftRoom.router) _router = std::move(leftRoom.router);
}

void ZemOrvAutomaticRouting::LeaveRoom()
{
    // Assigned rather than moved from, the lists keep their room.
    const Router blank;
    *_router = blank;
    if (isRoomGone || (leftRoom.router && RoomOf(*leftRoom.router) >= RoomOf(*_router))) return;
    leftRoom.router = std::exchange(_router, std::make_unique<Router>());
}

void ZemOrvAutomaticRouting::AutoDropRefRoutes()
{
    Router& router = *_router;
    router.refs = std::make_shared<RefRoutes>();
    // A route is never taken away, so routes that hold none have no room.
    if (router.addedRefs.RouteCount() > 0) router.addedRefs = {};
    router.leftOutRefs.clear();
    router.leftOutSet.clear();
}

HRESULT ZemOrvAutomaticRouting::AutoSetBoundingBox(const int& status, const Points& polygon, const double& clearance)
{
    Router& router = *_router;
    router.trace.Enter(kOperations, "AutoSetBoundingBox   box clearance ", clearance);
    if (router.trace.Debugs()) PrintInitialBox(router.BoxCount() + 1, status, polygon, clearance);
    if (router.trace.Replays()) ReplayBoundingBox(status, polygon, clearance);
    if (!polygon.IsEmpty())
        AddWidenedBox(router.trace, router.ownBoxes, status, polygon, std::max(router._AutoWidth, clearance));
    router.trace.Leave(kOperations, "AutoSetBoundingBox ");
    return polygon.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT ZemOrvAutomaticRouting::AutoSetBoundingBox(const Points& points, const int& first, const int& count,
                                                   const int& offsetFirst, const double& clearance)
{
    Router& router = *_router;
    router.trace.Enter(kOperations, "AutoSetBoundingBox   box clearance ", clearance);
    const bool isWidened = clearance > kFine;
    const bool isValid = IsSliceOf(points, first, count) && (!isWidened || IsSliceOf(points, offsetFirst, count));
    if (isValid && isWidened) {
        OwnBoxes& list = router.ownBoxes;
        const int own = AppendPoints(list._AutoBoxPoints, Slice(points, first, count));
        const int offset = AppendPoints(list._AutoBoxPoints, Slice(points, offsetFirst, count));
        AddBox(list, {own, offset, count, OuterLoop, clearance});
    } else if (isValid) {
        AddBareBox(router, Slice(points, first, count), clearance);
    }
    router.trace.Leave(kOperations, "AutoSetBoundingBox ");
    return isValid ? S_OK : E_FAIL;
}

HRESULT ZemOrvAutomaticRouting::AutoSetExtremityBoxes(const int& startBox, const int& endBox)
{
    Router& router = *_router;
    router.trace.Enter(kOperations, "AutoSetExtremityBoxes ");
    if (router.trace.Replays()) ReplayExtremityBoxes(startBox, endBox);
    router._AutoStartBox = router.HasBox(startBox) ? startBox : 0;
    router._AutoEndBox = router.HasBox(endBox) ? endBox : 0;
    router.trace.Leave(kOperations, "AutoSetExtremityBoxes ");
    return S_OK;
}
