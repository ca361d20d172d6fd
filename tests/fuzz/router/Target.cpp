// Feeds the router a sequence of calls decoded from the fuzzer's bytes, in any order and with any values, and checks
// what the router promises: every call ends with S_OK or E_FAIL, a refused call changes nothing, a call about routes
// to avoid or shared boxes is refused exactly when its arguments say, what their look-ups answer agrees with what the
// calls made, the status is 0 exactly when a route is found, and a route found is finite, runs from its start to its
// end, and is axis-parallel when its directions are.

#include "Decoder.h"
#include "ZemOrvAutomaticRouting.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Router = ZemOrvAutomaticRouting;

constexpr int kMostCalls = 40;

/// Points this close across are in line for the router, so a segment between them may lean by as much.
constexpr double kLean = 0.01 + 0.001;

/// What can be read of a router: the route it computes, or has computed, and its clearances.
struct Observation {
    int route = 0;
    int status = 0;
    HRESULT result = S_OK;
    Points points;
    double startClearance = 0;
    double endClearance = 0;

    bool operator==(const Observation& other) const
    {
        return route == other.route && status == other.status && result == other.result &&
               SameList(points, other.points) && Same(startClearance, other.startClearance) &&
               Same(endClearance, other.endClearance);
    }
};

bool IsAxis(const Vector& direction)
{
    const bool isFinite = std::isfinite(direction.x) && std::isfinite(direction.y);
    return isFinite && (direction.x == 0) != (direction.y == 0);
}

/// The router judges alignment by distances, whatever the size of the numbers. A point that is not finite lies in no
/// direction.
bool IsAxisParallel(const Points& points)
{
    for (int i = 1; i < points.Size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        if (!IsFinite(a) || !IsFinite(b) || (std::abs(a.x - b.x) > kLean && std::abs(a.y - b.y) > kLean)) return false;
    }
    return points.Size() != 1 || IsFinite(points.First());
}

/// The `count` points from `first`, of a slice that the router took.
Points Slice(const Points& points, int first, int count)
{
    Points slice;
    for (int i = first; i < first + count; ++i) slice.Append(points[i]);
    return slice;
}

/// Whether an obstacle, and so the contour that the router widens from it, has all its sides along axes. A side of
/// no length, a side that doubles back on the one before or a contour of no area widens at any angle.
bool IsAxisParallelOutline(const Points& points)
{
    const int count = points.Size();
    if (count < 3) return false;
    Points sides = points;
    sides.Append(points.First());
    if (!IsAxisParallel(sides)) return false;
    double area = 0;
    for (int i = 1; i <= count; ++i) {
        const Point& corner = sides[i];
        const Vector incoming = corner - points[i == 1 ? count : i - 1];
        const Vector outgoing = sides[i + 1] - corner;
        if (outgoing.SquareNorm() == 0 || Dot(incoming, outgoing) < 0) return false;
        area += Cross(corner.AsVector(), sides[i + 1].AsVector());
    }
    return area != 0;
}

std::string Text(const std::vector<int>& numbers)
{
    std::string text = "{";
    for (const int number : numbers) text += " " + std::to_string(number);
    return text + " }";
}

void Print(const Points& points)
{
    for (const Point& point : points) std::fprintf(stderr, " (%.17g, %.17g)", point.x, point.y);
    std::fprintf(stderr, "\n");
}

/// Whether `count` points from `first` lie within the list.
bool IsSliceOf(const Points& points, int first, int count)
{
    return count > 0 && first >= 1 && first <= points.Size() && count <= points.Size() - first + 1;
}

/// What the target knows of the boxes that a router shares: whether it shares any, and which of them are empty,
/// those emptied after they had a contour and the vacancies that never had one.
struct SharedBoxesModel {
    enum class Slot { Filled, Emptied, Vacant };

    bool isShared = false;
    std::vector<Slot> slots;

    int Count() const { return static_cast<int>(slots.size()); }
    bool Has(int box) const { return box >= 1 && box <= Count(); }
    Slot& At(int box) { return slots[static_cast<std::size_t>(box) - 1]; }

    int FilledCount() const { return static_cast<int>(std::ranges::count(slots, Slot::Filled)); }

    std::vector<int> Empty() const
    {
        std::vector<int> empty;
        for (int box = 1; box <= Count(); ++box)
            if (slots[static_cast<std::size_t>(box) - 1] != Slot::Filled) empty.push_back(box);
        return empty;
    }

    /// Puts filled boxes before those numbered `befores`, in rising order, as they are numbered now.
    void Insert(const std::vector<int>& befores)
    {
        std::vector<Slot> inserted;
        auto before = befores.begin();
        for (int box = 1; box <= Count() + 1; ++box) {
            for (; before != befores.end() && *before == box; ++before) inserted.push_back(Slot::Filled);
            if (box <= Count()) inserted.push_back(At(box));
        }
        slots = std::move(inserted);
    }

    /// Takes out the boxes numbered `boxes`, in rising order.
    void Erase(const std::vector<int>& boxes)
    {
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) slots.erase(slots.begin() + (*box - 1));
    }
};

const char* Where(bool isHere)
{
    return isHere ? "here" : "in store";
}

class Session {
public:
    explicit Session(Decoder& dice) : _dice{dice}
    {
        // Traces go to the standard output, which a fuzzing run may close.
        _isTraced = _dice.OneIn(16);
        if (_isTraced) _router.AutoSetDebugTraces(_dice.Between(0, 8));
    }

    void Play()
    {
        PlayRound(kFirstCalls);
        // The bytes left after a full sequence play a second router, which may also renumber and drop its routes to
        // avoid and share the boxes of a third. It looks at what it would compute only as often as the first did
        // not, so that an input still computes at most a few times.
        if (!_dice.HasMore()) return;
        Note("second router\n");
        Session second{_dice};
        second._watchesLeft = std::max(_watchesLeft, 0);
        second.PlayRound(kSecondCalls);
        // Those left after its full sequence play a third, which may also replace its routes to avoid and look them
        // up, and copy, replace, restore, add, erase, index and list shared boxes.
        if (!_dice.HasMore()) return;
        Note("third router\n");
        Session third{_dice};
        third._watchesLeft = std::max(second._watchesLeft, 0);
        third.PlayRound(kAllCalls);
    }

private:
    /// The calls of the first router; those of the second and of the third from there on come later.
    static constexpr int kFirstCalls = 18;
    static constexpr int kSecondCalls = 28;
    static constexpr int kAllCalls = 38;

    void PlayRound(int calls)
    {
        for (int count = 0; count < kMostCalls && _dice.HasMore(); ++count) {
            PlayCall(_dice.Between(0, calls - 1));
            CheckEmptySharedBoxes();
        }
        if (!_isComputed) Compute();
        ReadRoute();
    }

    void PlayCall(int call)
    {
        switch (call) {
        case 0: Note("parallel\n"); return Set([](Router& router) { return router.AutoSetParallelRoutes(); });
        case 1: Note("complete\n"); return Set([](Router& router) { return router.AutoSetCompleteMode(); });
        case 2: Note("implicit\n"); return Set([](Router& router) { return router.AutoSetImplicitMode(); });
        case 3:
            _isFullySelected = true;
            Note("fully selected\n");
            return Set([](Router& router) { return router.AutoSetFullySelectedMode(); });
        case 4: {
            const double step = _dice.OneIn(3) ? _dice.Number() : _dice.Between(0, 4);
            Note("grid %.17g\n", step);
            return Set([&](Router& router) { return router.AutoSetGrid(step); });
        }
        case 5:
        case 6:
        case 7: return SetInputs();
        case 8:
        case 9: return AddRefRoute();
        case 10:
        case 11:
        case 12: return AddBox();
        case 13: return AddSlicedBox();
        case 14: {
            const int start = _dice.Between(-2, 20);
            const int end = _dice.Between(-2, 20);
            Note("extremity boxes %d %d\n", start, end);
            return Set([&](Router& router) { return router.AutoSetExtremityBoxes(start, end); });
        }
        case 15: return Compute();
        case 16: return ReadRoute();
        case 17: return Shape();
        case 18:
        case 19: return RenumberRefRoutes();
        case 20: return LeaveOutRefRoute();
        case 21: return DropRefRoutes();
        case 22:
        case 23: return AddStoredBox();
        case 24: return IndexStore();
        case 25: return ShareBoxes();
        case 26: return LeaveOutSharedBox();
        case 27: return ChangeSharedBoxes();
        case 28: return ReplaceRefRoute();
        case 29: return FindRefRoutesNear();
        case 30: return CopySharedBoxes();
        case 31: return ReplaceSharedBox();
        case 32: return RestoreSharedBox();
        case 33: return AppendSharedBox();
        case 34: return InsertSharedBox();
        case 35: return EraseSharedBoxes();
        case 36: return IndexSharedBoxes();
        default: return ListEmptySharedBoxes();
        }
    }

    /// Runs a call, and checks that it answers S_OK or E_FAIL and changes nothing when it answers E_FAIL.
    template <class Call>
    void Set(Call call)
    {
        Refusable(call);
    }

    /// Answers whether the call succeeded.
    template <class Call>
    bool Refusable(Call call)
    {
        const Router before = _router;
        const HRESULT result = call(_router);
        FUZZ_EXPECT(IsOutcome(result), "result %x", static_cast<unsigned>(result));
        if (FAILED(result) && CanWatch())
            FUZZ_EXPECT(Observe(before) == Observe(_router), "a refused call changed the router");
        return SUCCEEDED(result);
    }

    /// Before the computation, what a router would compute is seen only by computing it on a copy; so an input watches
    /// only a few calls then, or a search that takes long would run many times over.
    bool CanWatch() { return _isComputed || _watchesLeft-- > 0; }

    Observation Observe(const Router& router) const
    {
        Observation seen;
        Router copy = router;
        if (_isComputed) {
            seen.route = _route;
            seen.status = _status;
        } else {
            // Tracing changes no answer, and a long search traced on every look would take many seconds.
            copy.AutoSetDebugTraces(0);
            seen.result = copy.AutoComputeRoute(seen.route, seen.status);
        }
        copy.AutoGetRoute(seen.route, 0, seen.points);
        copy.AutoGetClearance(1, seen.startClearance);
        copy.AutoGetClearance(2, seen.endClearance);
        return seen;
    }

    void SetInputs()
    {
        const Point start = _dice.AnyPoint();
        const Vector startDir = _dice.Direction();
        const Point end = _dice.OneIn(8) ? start : _dice.AnyPoint();
        const Vector endDir = _dice.Direction();
        Points handlePoints;
        Vectors handleDirs;
        for (int count = _dice.Between(0, 3); count > 0; --count) {
            handlePoints.Append(_dice.AnyPoint());
            handleDirs.Append(_dice.Direction());
        }
        // Directions beyond the points are not read.
        if (_dice.OneIn(6)) handleDirs.Append(_dice.Direction());
        const double startClearance = _dice.Length();
        const double endClearance = _dice.OneIn(3) ? startClearance : _dice.Length();
        const double width = _dice.OneIn(3) ? _dice.Length() : 1;

        Note("inputs (%.17g, %.17g) (%.17g, %.17g) to (%.17g, %.17g) (%.17g, %.17g) clearances %.17g %.17g width "
             "%.17g handles %s",
             start.x, start.y, startDir.x, startDir.y, end.x, end.y, endDir.x, endDir.y, startClearance, endClearance,
             width, Text(handlePoints).c_str());
        for (const Vector& direction : handleDirs) Note(" (%.17g, %.17g)", direction.x, direction.y);
        Note("\n");
        const Router before = _router;
        const HRESULT result = _router.AutoSetInputParameters(start, startDir, end, endDir, handlePoints, handleDirs,
                                                              startClearance, endClearance, width);
        FUZZ_EXPECT(IsOutcome(result), "result %x", static_cast<unsigned>(result));
        if (FAILED(result)) {
            if (CanWatch()) FUZZ_EXPECT(Observe(before) == Observe(_router), "refused inputs changed the router");
            return;
        }
        _start = start;
        _end = end;
        _hasAxisEnds = IsAxis(startDir) && IsAxis(endDir);
        for (int i = 1; i <= handlePoints.Size(); ++i) {
            const Vector& direction = handleDirs[i];
            // A handle this short is dropped.
            if (!(direction.Norm() <= 0.01) && !IsAxis(direction)) _hasObliqueHandle = true;
        }
    }

    void AddRefRoute()
    {
        const Points points = _dice.Polyline(8);
        const int first = _dice.Between(-1, points.Size() + 1);
        const int count = _dice.OneIn(4) ? _dice.Between(-2, points.Size() + 2) : points.Size() - first + 1;
        Note("ref route %s %d %d\n", Text(points).c_str(), first, count);
        const bool isAdded = Refusable([&](Router& router) { return router.AutoSetRefRoute(points, first, count); });
        FUZZ_EXPECT(isAdded == (count <= 0 || IsSliceOf(points, first, count)), "adding a route to avoid answers %d",
                    isAdded);
        if (isAdded && count > 0) {
            _refPaths.push_back(Slice(points, first, count));
            _hasObliqueObstacle |= !IsAxisParallel(_refPaths.back());
            _hasObstacles = true;
            ++_refCount;
        }
    }

    /// Gives a route to avoid another path, or none.
    void ReplaceRefRoute()
    {
        const int ref = _dice.Between(-1, static_cast<int>(_refPaths.size()) + 1);
        const Points points = _dice.Polyline(8);
        const int first = _dice.OneIn(4) ? _dice.Between(-1, points.Size() + 1) : 1;
        const int count = _dice.OneIn(4) ? _dice.Between(-2, points.Size() + 2) : points.Size() - first + 1;
        Note("replace ref route %d %s %d %d\n", ref, Text(points).c_str(), first, count);
        const bool isValid =
            ref >= 1 && ref <= std::ssize(_refPaths) && (count <= 0 || IsSliceOf(points, first, count));
        const auto replace = [&](Router& router) { return router.AutoReplaceRefRoute(ref, points, first, count); };
        const bool isReplaced = Refusable(replace);
        FUZZ_EXPECT(isReplaced == isValid, "replacing route to avoid %d answers %d", ref, isReplaced);
        if (!isReplaced) return;
        Points& path = _refPaths[static_cast<std::size_t>(ref) - 1];
        path = count > 0 ? Slice(points, first, count) : Points{};
        _hasObliqueObstacle |= !IsAxisParallel(path);
        _hasObstacles = true;
    }

    /// Looks up the routes to avoid near an area, which must be those whose paths have bounds, not empty, that overlap
    /// or touch it, found one by one, after the numbers that the list held; the look-up changes nothing that the
    /// router computes. A path with a coordinate that is not a number has no bounds along that axis.
    void FindRefRoutesNear()
    {
        const ZemMathBox2D area = AnyArea();
        ZemRawCollint refs;
        for (int count = _dice.Between(0, 2); count > 0; --count) refs.Append(_dice.Between(-2, 2));
        std::vector<int> expected = Numbers(refs);
        Note("ref routes near (%.17g, %.17g) (%.17g, %.17g) after %s\n", area.low.x, area.low.y, area.high.x,
             area.high.y, Text(expected).c_str());
        for (int ref = 1; ref <= std::ssize(_refPaths); ++ref)
            if (const auto bounds = ZemMathBox2D::Around(_refPaths[static_cast<std::size_t>(ref) - 1]);
                !bounds.IsEmpty() && bounds.Overlaps(area))
                expected.push_back(ref);
        const bool isWatched = CanWatch();
        const Observation before = isWatched ? Observe(_router) : Observation{};
        const HRESULT result = _router.AutoGetRefRoutesNear(area, refs);
        FUZZ_EXPECT(result == S_OK, "looking up the routes to avoid answers %x", static_cast<unsigned>(result));
        FUZZ_EXPECT(Numbers(refs) == expected, "the routes to avoid near the area are %s, not %s",
                    Text(Numbers(refs)).c_str(), Text(expected).c_str());
        FUZZ_EXPECT(!isWatched || Observe(_router) == before, "looking up the routes to avoid changed the router");
    }

    /// Mostly a small area among the points that the calls give, else one that is empty, inverted or boundless.
    ZemMathBox2D AnyArea()
    {
        static constexpr double kFar = ZemMathBox2D::kFar;
        switch (_dice.Between(0, 7)) {
        case 0: return {_dice.AnyPoint(), _dice.AnyPoint()};
        case 1: return {};
        case 2: return {{-kFar, -kFar}, {kFar, kFar}};
        default: {
            const Point low = _dice.AnyPoint();
            return {low, {low.x + _dice.Length(), low.y + _dice.Length()}};
        }
        }
    }

    static std::vector<int> Numbers(const ZemRawCollint& list)
    {
        std::vector<int> numbers;
        for (int i = 1; i <= list.Size(); ++i) numbers.push_back(list[i]);
        return numbers;
    }

    /// Renumbers the routes to avoid, all of them, those of one window or those of several, mostly as they may be.
    void RenumberRefRoutes()
    {
        switch (_dice.Between(0, 3)) {
        case 0: {
            std::vector<int> refs = Renumbering(Window{1, _refCount});
            // The whole list may grow or shrink.
            if (_dice.OneIn(4)) refs.push_back(0);
            if (_dice.OneIn(4) && !refs.empty()) refs.pop_back();
            Note("renumber ref routes %s\n", Text(refs).c_str());
            if (Refusable([&](Router& router) { return router.AutoRenumberRefRoutes(refs); })) {
                _refCount = static_cast<int>(refs.size());
                std::vector<int> places(refs.size());
                std::iota(places.begin(), places.end(), 1);
                RenumberRefPaths(places, refs, true);
            }
            return;
        }
        case 1: {
            const Window window = AnyWindow(1);
            const std::vector<int> refs = Renumbering(window);
            Note("renumber ref routes from %d %s\n", window.first, Text(refs).c_str());
            if (Refusable([&](Router& router) { return router.AutoRenumberRefRoutes(window.first, refs); })) {
                std::vector<int> places(refs.size());
                std::iota(places.begin(), places.end(), window.first);
                RenumberRefPaths(places, refs, false);
            }
            return;
        }
        default: {
            std::vector<Window> windows;
            std::vector<int> places;
            int next = 1;
            for (int count = _dice.Between(0, 4); count > 0; --count) {
                windows.push_back(AnyWindow(next));
                AppendPlaces(windows.back(), places);
                next = Clamped(std::int64_t{windows.back().first} + windows.back().second);
            }
            std::vector<int> refs = Renumbering(places);
            // As many numbers as the windows hold, or not.
            if (_dice.OneIn(8)) refs.push_back(0);
            Note("renumber ref routes in windows");
            for (const auto& [first, count] : windows) Note(" (%d, %d)", first, count);
            Note(" %s\n", Text(refs).c_str());
            if (Refusable([&](Router& router) { return router.AutoRenumberRefRoutes(windows, refs); })) {
                places.clear();
                for (const auto& [first, count] : windows)
                    for (std::int64_t place = first; place < std::int64_t{first} + count; ++place)
                        places.push_back(static_cast<int>(place));
                RenumberRefPaths(places, refs, false);
            }
        }
        }
    }

    /// Gives the route at each of `places` the path of the one numbered as the same entry of `refs`, or none for 0,
    /// or makes them the only routes when `isWhole`; the numbers must be those of routes added.
    void RenumberRefPaths(const std::vector<int>& places, const std::vector<int>& refs, bool isWhole)
    {
        const auto isAdded = [&](int ref) { return ref >= 1 && ref <= std::ssize(_refPaths); };
        FUZZ_EXPECT(places.size() == refs.size() &&
                        std::ranges::all_of(refs, [&](int ref) { return ref == 0 || isAdded(ref); }) &&
                        (isWhole || std::ranges::all_of(places, isAdded)),
                    "renumbering accepts numbers %s at %s of no route to avoid", Text(refs).c_str(),
                    Text(places).c_str());
        std::vector<Points> renumbered = isWhole ? std::vector<Points>(refs.size()) : _refPaths;
        for (std::size_t at = 0; at < refs.size(); ++at)
            renumbered[static_cast<std::size_t>(places[at]) - 1] =
                refs[at] != 0 ? _refPaths[static_cast<std::size_t>(refs[at]) - 1] : Points{};
        _refPaths = std::move(renumbered);
    }

    using Window = std::pair<int, int>;

    /// Mostly a window of the routes added from `low` on, else one out of range, overlapping or of any size.
    Window AnyWindow(int low)
    {
        if (_dice.OneIn(16)) return {_dice.Between(INT_MIN, INT_MAX), _dice.Between(INT_MIN, INT_MAX)};
        const int first = Clamped(std::int64_t{low} + (_dice.OneIn(8) ? -_dice.Between(1, 2) : _dice.Between(0, 2)));
        const int count = _dice.OneIn(8) ? _dice.Between(-1, _refCount + 2) : _dice.Between(0, 4);
        return {first, count};
    }

    static int Clamped(std::int64_t number)
    {
        return static_cast<int>(std::clamp<std::int64_t>(number, INT_MIN, INT_MAX));
    }

    std::vector<int> Renumbering(const Window& window)
    {
        std::vector<int> places;
        AppendPlaces(window, places);
        return Renumbering(places);
    }

    /// The numbers that a window holds, up to a few dozen.
    static void AppendPlaces(const Window& window, std::vector<int>& places)
    {
        const auto [first, count] = window;
        for (std::int64_t place = first; place < std::int64_t{first} + std::min(count, 64) && place <= INT_MAX; ++place)
            places.push_back(static_cast<int>(place));
    }

    /// Mostly the numbers given, some swapped and some 0, and now and then a number outside them or named twice.
    std::vector<int> Renumbering(std::vector<int> refs)
    {
        const int count = static_cast<int>(refs.size());
        if (count == 0) return refs;
        for (int swaps = _dice.Between(0, 3); swaps > 0; --swaps)
            std::swap(refs[_dice.Between(0, count - 1)], refs[_dice.Between(0, count - 1)]);
        for (int& ref : refs)
            if (_dice.OneIn(6)) ref = 0;
        if (_dice.OneIn(6)) refs[_dice.Between(0, count - 1)] = _dice.Between(-1, _refCount + 2);
        return refs;
    }

    void LeaveOutRefRoute()
    {
        const int ref = _dice.Between(-1, _refCount + 1);
        Note("leave out ref route %d\n", ref);
        const bool isLeftOut = Refusable([&](Router& router) { return router.AutoLeaveOutRefRoute(ref); });
        FUZZ_EXPECT(isLeftOut == (ref >= 1 && ref <= std::ssize(_refPaths)), "leaving out route to avoid %d answers %d",
                    ref, isLeftOut);
        if (isLeftOut) --_refCount;
    }

    /// A router that has computed keeps its route when its routes to avoid go.
    void DropRefRoutes()
    {
        Note("drop ref routes\n");
        const bool isWatched = _isComputed;
        const Observation before = isWatched ? Observe(_router) : Observation{};
        _router.AutoDropRefRoutes();
        FUZZ_EXPECT(!isWatched || Observe(_router) == before, "dropping the routes to avoid changed the route");
        _refCount = 0;
        _refPaths.clear();
    }

    void AddBox()
    {
        static constexpr int kStatuses[] = {Router::OuterLoop, Router::OuterLoop, Router::OuterLoop,
                                            Router::InnerLoop, Router::Erased,    2};
        const int status = _dice.OneOf(kStatuses);
        const Points outline = _dice.Outline();
        const double clearance = _dice.Length();
        Note("box %d %s %.17g\n", status, Text(outline).c_str(), clearance);
        // A box given as erased is no obstacle.
        if (Refusable([&](Router& router) { return router.AutoSetBoundingBox(status, outline, clearance); }) &&
            status != Router::Erased) {
            _hasObliqueObstacle |= !IsAxisParallelOutline(outline);
            _hasObstacles = true;
        }
    }

    void AddSlicedBox()
    {
        Points points = _dice.Outline();
        const int count = points.Size();
        const Points widened = _dice.Outline();
        points.AppendAll(widened);
        const int first = _dice.OneIn(4) ? _dice.Between(-1, points.Size() + 1) : 1;
        const int offsetFirst = _dice.OneIn(4) ? _dice.Between(-1, points.Size() + 1) : count + 1;
        const double clearance = _dice.Length();
        Note("sliced box %s %d %d %d %.17g\n", Text(points).c_str(), first, count, offsetFirst, clearance);
        const auto add = [&](Router& router) {
            return router.AutoSetBoundingBox(points, first, count, offsetFirst, clearance);
        };
        // The contour and its widened contour are taken as given.
        if (Refusable(add)) {
            _hasObliqueObstacle |= !IsAxisParallelOutline(Slice(points, first, count)) ||
                                   (clearance > 0.001 && !IsAxisParallelOutline(Slice(points, offsetFirst, count)));
            _hasObstacles = true;
        }
    }

    /// Gives a box to the router whose boxes are shared, before it shares them or after, when it refuses.
    void AddStoredBox()
    {
        static constexpr int kStatuses[] = {Router::OuterLoop, Router::OuterLoop, Router::InnerLoop, Router::Erased};
        const int status = _dice.OneOf(kStatuses);
        const Points outline = _dice.Outline();
        const double clearance = _dice.Length();
        Note("stored box %d %s %.17g\n", status, Text(outline).c_str(), clearance);
        if (OnStore([&](Router& store) { return store.AutoSetBoundingBox(status, outline, clearance); })) {
            ++_storedBoxes;
            ++_storeOwnBoxes;
            _hasObliqueStoredBox |= status != Router::Erased && !IsAxisParallelOutline(outline);
        }
    }

    void IndexStore()
    {
        Note("index stored boxes\n");
        OnStore([](Router& store) { return store.AutoIndexInputs(); });
        // The boxes given so far become the shared ones, unless there are shared ones already.
        if (_sharedInStore.isShared) return;
        _sharedInStore = {true, std::vector(static_cast<std::size_t>(_storeOwnBoxes), SharedBoxesModel::Slot::Filled)};
        _storeOwnBoxes = 0;
    }

    void ShareBoxes()
    {
        Note("share stored boxes\n");
        const bool isValid = !_sharedHere.isShared && _sharedInStore.isShared && _storeOwnBoxes == 0;
        if (Expected(true, isValid, false, [&](Router& router) { return router.AutoShareBoxesOf(_store); })) {
            _sharedHere = _sharedInStore;
            _isSharing = true;
            _hasObliqueObstacle |= _hasObliqueStoredBox;
            _hasObstacles = true;
        }
    }

    void LeaveOutSharedBox()
    {
        const int box = _dice.Between(-1, _storedBoxes + 1);
        Note("leave out shared box %d\n", box);
        const bool isValid = _sharedHere.isShared && box >= 1 && box <= _sharedHere.FilledCount();
        Expected(true, isValid, true, [&](Router& router) { return router.AutoLeaveOutSharedBox(box); });
    }

    /// Empties a shared box or puts new ones among them, in the router that shares them or in the one they come from.
    void ChangeSharedBoxes()
    {
        const bool isHere = _dice.Flag();
        if (_dice.Flag()) {
            const int box = _dice.Between(-1, _storedBoxes + 1);
            Note("empty shared box %d %s\n", box, isHere ? "here" : "in store");
            const auto empty = [&](Router& router) { return router.AutoEmptySharedBox(box); };
            SharedBoxesModel& model = ModelOf(isHere);
            if (Expected(isHere, model.isShared && model.Has(box), false, empty) &&
                model.At(box) == SharedBoxesModel::Slot::Filled)
                model.At(box) = SharedBoxesModel::Slot::Emptied;
            return;
        }
        std::vector<int> boxes;
        std::vector<Points> polygons;
        for (int count = _dice.Between(0, 4); count > 0; --count) {
            boxes.push_back(_dice.Between(_dice.OneIn(8) ? -1 : 1, _storedBoxes + 2));
            polygons.push_back(_dice.OneIn(10) ? Points{} : _dice.Outline());
        }
        if (!_dice.OneIn(8)) std::ranges::sort(boxes);
        if (_dice.OneIn(8)) polygons.push_back(_dice.Outline());
        const double clearance = _dice.Length();
        Note("insert shared boxes %s %s at", isHere ? "here" : "in store", Text(boxes).c_str());
        for (const Points& polygon : polygons) Note(" %s", Text(polygon).c_str());
        Note(" %.17g\n", clearance);
        const auto insert = [&](Router& router) { return router.AutoInsertSharedBoxes(boxes, polygons, clearance); };
        const SharedBoxesModel& model = ModelOf(isHere);
        const bool isValid = model.isShared && !boxes.empty() && boxes.size() == polygons.size() &&
                             boxes.front() >= 1 && boxes.back() <= model.Count() + 1 && std::ranges::is_sorted(boxes) &&
                             std::ranges::none_of(polygons, [](const Points& polygon) { return polygon.IsEmpty(); });
        if (Expected(isHere, isValid, true, insert)) {
            ModelOf(isHere).Insert(boxes);
            const bool isOblique =
                std::ranges::any_of(polygons, [](const Points& polygon) { return !IsAxisParallelOutline(polygon); });
            _storedBoxes += static_cast<int>(polygons.size());
            (isHere ? _hasObliqueObstacle : _hasObliqueStoredBox) |= isOblique;
        }
    }

    /// Copies the shared boxes of the router of the boxes, or of the router itself, into the one or the other. Before
    /// the computation, a router that copies those of the router of the boxes must compute what one that shares them
    /// computes.
    void CopySharedBoxes()
    {
        const bool isHere = !_dice.OneIn(4);
        const bool isFromStore = isHere != _dice.OneIn(6);
        const Router& source = isFromStore ? _store : _router;
        const SharedBoxesModel& copied = isFromStore ? _sharedInStore : _sharedHere;
        Note("copy shared boxes %s from %s\n", Where(isHere), isFromStore ? "store" : "here");
        const bool isCompared = isHere && isFromStore && copied.isShared && !_sharedHere.isShared &&
                                _storeOwnBoxes == 0 && !_isComputed && CanWatch();
        std::optional<Router> sharer;
        if (isCompared) sharer.emplace(_router);
        const auto copy = [&](Router& router) { return router.AutoCopySharedBoxesOf(source); };
        if (!Expected(isHere, copied.isShared, false, copy)) return;
        if (isHere) {
            _hasObliqueObstacle |= isFromStore ? _hasObliqueStoredBox : _hasObliqueObstacle;
            _hasObstacles = true;
        } else {
            _storeOwnBoxes += copied.FilledCount();
            _hasObliqueStoredBox |= isFromStore ? _hasObliqueStoredBox : _hasObliqueObstacle;
        }
        if (!isCompared) return;
        FUZZ_EXPECT(sharer->AutoShareBoxesOf(_store) == S_OK, "a router that could share the boxes refuses them");
        FUZZ_EXPECT(Observe(*sharer) == Observe(_router),
                    "a router that copies the shared boxes computes otherwise than one that shares them");
    }

    void ReplaceSharedBox()
    {
        const bool isHere = _dice.Flag();
        SharedBoxesModel& model = ModelOf(isHere);
        const int box = _dice.Between(-1, model.Count() + 1);
        const Points polygon = _dice.OneIn(10) ? Points{} : _dice.Outline();
        const double clearance = _dice.Length();
        Note("replace shared box %s %d %s %.17g\n", Where(isHere), box, Text(polygon).c_str(), clearance);
        const bool isValid = model.isShared && model.Has(box) && !polygon.IsEmpty();
        const auto replace = [&](Router& router) { return router.AutoReplaceSharedBox(box, polygon, clearance); };
        if (!Expected(isHere, isValid, false, replace)) return;
        model.At(box) = SharedBoxesModel::Slot::Filled;
        AddedSharedBox(isHere, polygon);
    }

    /// Gives an emptied box its contour back; a vacancy has none to be given.
    void RestoreSharedBox()
    {
        const bool isHere = _dice.Flag();
        SharedBoxesModel& model = ModelOf(isHere);
        const int box = _dice.Between(-1, model.Count() + 1);
        Note("restore shared box %s %d\n", Where(isHere), box);
        const bool isValid = model.isShared && model.Has(box) && model.At(box) != SharedBoxesModel::Slot::Vacant;
        if (Expected(isHere, isValid, false, [&](Router& router) { return router.AutoRestoreSharedBox(box); }))
            model.At(box) = SharedBoxesModel::Slot::Filled;
    }

    void AppendSharedBox()
    {
        const bool isHere = _dice.Flag();
        SharedBoxesModel& model = ModelOf(isHere);
        const Points polygon = _dice.OneIn(10) ? Points{} : _dice.Outline();
        const double clearance = _dice.Length();
        Note("append shared box %s %s %.17g\n", Where(isHere), Text(polygon).c_str(), clearance);
        const bool isValid = model.isShared && !polygon.IsEmpty();
        const auto append = [&](Router& router) { return router.AutoAppendSharedBox(polygon, clearance); };
        if (!Expected(isHere, isValid, false, append)) return;
        model.slots.push_back(SharedBoxesModel::Slot::Filled);
        AddedSharedBox(isHere, polygon);
        ++_storedBoxes;
    }

    /// Puts a box before another, or after all, followed by vacancies.
    void InsertSharedBox()
    {
        const bool isHere = _dice.Flag();
        SharedBoxesModel& model = ModelOf(isHere);
        const int box = _dice.Between(-1, model.Count() + 2);
        const Points polygon = _dice.OneIn(10) ? Points{} : _dice.Outline();
        const double clearance = _dice.Length();
        const int vacancies = _dice.OneIn(8) ? _dice.Between(-2, Router::kMostVacancies + 2) : _dice.Between(0, 3);
        Note("insert shared box %s %d %s %.17g vacancies %d\n", Where(isHere), box, Text(polygon).c_str(), clearance,
             vacancies);
        const bool isValid = model.isShared && box >= 1 && box <= model.Count() + 1 && !polygon.IsEmpty() &&
                             vacancies >= 0 && vacancies <= Router::kMostVacancies;
        const auto insert = [&](Router& router) {
            return router.AutoInsertSharedBox(box, polygon, clearance, vacancies);
        };
        if (!Expected(isHere, isValid, true, insert)) return;
        const auto place = model.slots.begin() + (box - 1);
        model.slots.insert(model.slots.insert(place, SharedBoxesModel::Slot::Filled) + 1,
                           static_cast<std::size_t>(vacancies), SharedBoxesModel::Slot::Vacant);
        AddedSharedBox(isHere, polygon);
        _storedBoxes += vacancies + 1;
    }

    /// Takes out empty boxes, mostly some of them in rising order, else any.
    void EraseSharedBoxes()
    {
        const bool isHere = _dice.Flag();
        SharedBoxesModel& model = ModelOf(isHere);
        const std::vector<int> empty = model.Empty();
        std::vector<int> boxes;
        for (int count = _dice.Between(0, 3); count > 0; --count) {
            const bool isEmpty = !empty.empty() && !_dice.OneIn(8);
            boxes.push_back(isEmpty ? empty[static_cast<std::size_t>(_dice.Between(0, std::ssize(empty) - 1))]
                                    : _dice.Between(-1, model.Count() + 1));
        }
        if (!_dice.OneIn(8)) {
            std::ranges::sort(boxes);
            boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
        }
        Note("erase shared boxes %s %s\n", Where(isHere), Text(boxes).c_str());
        const bool isValid = model.isShared &&
                             std::ranges::adjacent_find(boxes, std::greater_equal<>{}) == boxes.end() &&
                             std::ranges::includes(empty, boxes);
        if (!Expected(isHere, isValid, true, [&](Router& router) { return router.AutoEraseSharedBoxes(boxes); }))
            return;
        model.Erase(boxes);
        _storedBoxes -= static_cast<int>(boxes.size());
    }

    /// Indexes the shared boxes anew, which changes nothing that the router computes.
    void IndexSharedBoxes()
    {
        const bool isHere = _dice.Flag();
        Note("index shared boxes %s\n", Where(isHere));
        const bool isWatched = isHere && CanWatch();
        const Observation before = isWatched ? Observe(_router) : Observation{};
        Expected(isHere, ModelOf(isHere).isShared, true, [](Router& router) { return router.AutoIndexSharedBoxes(); });
        FUZZ_EXPECT(!isWatched || Observe(_router) == before, "indexing the shared boxes changed the router");
    }

    /// Lists the empty shared boxes into a list that holds some numbers already, which go.
    void ListEmptySharedBoxes()
    {
        const bool isHere = _dice.Flag();
        std::vector<int> boxes(static_cast<std::size_t>(_dice.Between(0, 2)), -1);
        Note("list empty shared boxes %s\n", Where(isHere));
        const SharedBoxesModel& model = ModelOf(isHere);
        const HRESULT result = (isHere ? _router : _store).AutoGetEmptySharedBoxes(boxes);
        FUZZ_EXPECT(result == (model.isShared ? S_OK : E_FAIL), "listing the empty shared boxes answers %x",
                    static_cast<unsigned>(result));
        FUZZ_EXPECT(!model.isShared || boxes == model.Empty(), "the empty shared boxes are %s, not %s",
                    Text(boxes).c_str(), Text(model.Empty()).c_str());
    }

    /// The empty shared boxes of each router are those that the calls left empty, in rising order, and a router lists
    /// them exactly when it shares boxes.
    void CheckEmptySharedBoxes() const
    {
        for (const bool isHere : {true, false}) {
            const SharedBoxesModel& model = isHere ? _sharedHere : _sharedInStore;
            std::vector<int> empty;
            const HRESULT result = (isHere ? _router : _store).AutoGetEmptySharedBoxes(empty);
            FUZZ_EXPECT(result == (model.isShared ? S_OK : E_FAIL), "listing the empty shared boxes %s answers %x",
                        Where(isHere), static_cast<unsigned>(result));
            FUZZ_EXPECT(!model.isShared || empty == model.Empty(), "the empty shared boxes %s are %s, not %s",
                        Where(isHere), Text(empty).c_str(), Text(model.Empty()).c_str());
        }
    }

    SharedBoxesModel& ModelOf(bool isHere) { return isHere ? _sharedHere : _sharedInStore; }

    /// A box given to the router that shares boxes is an obstacle of its computation; one given to the router of
    /// the boxes may become one.
    void AddedSharedBox(bool isHere, const Points& polygon)
    {
        (isHere ? _hasObliqueObstacle : _hasObliqueStoredBox) |= !IsAxisParallelOutline(polygon);
        if (isHere) _hasObstacles = true;
    }

    /// Runs a call on the router that shares boxes or on the router of the boxes, checked as those calls are, and
    /// checks that it is accepted exactly when `isValid` says. A router that has computed may have changed a box,
    /// which nothing shows, and then refuses a call that `isRefusedWhenChanged`.
    template <class Call>
    bool Expected(bool isHere, bool isValid, bool isRefusedWhenChanged, Call call)
    {
        const bool isDone = isHere ? Refusable(call) : OnStore(call);
        const bool mayRefuse = isRefusedWhenChanged && isHere && _isComputed;
        FUZZ_EXPECT(isDone == isValid || (mayRefuse && !isDone), "the call is %s", isDone ? "accepted" : "refused");
        return isDone;
    }

    /// Runs a call on the router whose boxes are shared, and checks that it answers S_OK or E_FAIL, that it leaves
    /// its empty shared boxes as they were when it answers E_FAIL, and that the router that shares them already keeps
    /// those it had.
    template <class Call>
    bool OnStore(Call call)
    {
        std::vector<int> emptyBefore;
        const HRESULT listed = _store.AutoGetEmptySharedBoxes(emptyBefore);
        const bool isWatched = _isSharing && CanWatch();
        const Observation before = isWatched ? Observe(_router) : Observation{};
        const HRESULT result = call(_store);
        FUZZ_EXPECT(IsOutcome(result), "result %x", static_cast<unsigned>(result));
        if (FAILED(result)) {
            std::vector<int> emptyAfter;
            FUZZ_EXPECT(_store.AutoGetEmptySharedBoxes(emptyAfter) == listed && emptyAfter == emptyBefore,
                        "a refused call changed the empty shared boxes");
        }
        FUZZ_EXPECT(!isWatched || Observe(_router) == before, "a change of the boxes shared changed a router");
        return SUCCEEDED(result);
    }

    void Compute()
    {
        if (_isComputed) {
            const Observation before = Observe(_router);
            int route = -1;
            int status = -1;
            FUZZ_EXPECT(_router.AutoComputeRoute(route, status) == E_FAIL, "a second computation is accepted");
            FUZZ_EXPECT(route == 0 && status == 0, "a second computation gives route %d status %d", route, status);
            FUZZ_EXPECT(Observe(_router) == before, "a second computation changed the router");
            return;
        }
        Note("compute\n");
        // A search among obstacles can try thousands of candidates, and tracing them all would take many seconds.
        if (_isTraced && _hasObstacles) _router.AutoSetDebugTraces(0);
        _route = -1;
        _status = -1;
        const HRESULT result = _router.AutoComputeRoute(_route, _status);
        _isComputed = true;
        FUZZ_EXPECT(result == S_OK, "computing answers %x", static_cast<unsigned>(result));
        FUZZ_EXPECT(_status == Router::Computed || _status == Router::Degenerated || _status == Router::LoopOnStart ||
                        _status == Router::NoFreeRoute,
                    "status %d", _status);
        FUZZ_EXPECT((_route > 0) == (_status == Router::Computed), "route %d with status %d", _route, _status);
        CheckRoute();
    }

    void CheckRoute()
    {
        Points points;
        const HRESULT result = _router.AutoGetRoute(_route, 0, points);
        FUZZ_EXPECT(result == (_route > 0 ? S_OK : E_FAIL), "route %d reads with %x", _route,
                    static_cast<unsigned>(result));
        if (_route == 0) return;

        const bool isFinite = std::ranges::all_of(points, [](const Point& point) { return IsFinite(point); });
        const bool isJoined =
            points.Size() >= 2 && Coincide(points.First(), _start, 0.01) && Coincide(points.Last(), _end, 0.01);
        // The fully selected mode joins the stubs and handle lines directly, at any angle, and a route may follow the
        // side of an obstacle.
        const bool isAxisInput = _hasAxisEnds && !_hasObliqueHandle && !_isFullySelected && !_hasObliqueObstacle;
        if (!isFinite || !isJoined || (isAxisInput && !IsAxisParallel(points))) {
            std::fprintf(stderr, "from (%.17g, %.17g) to (%.17g, %.17g), axis-parallel input %d, route:", _start.x,
                         _start.y, _end.x, _end.y, isAxisInput);
            Print(points);
        }
        FUZZ_EXPECT(isFinite, "a route found is not finite");
        FUZZ_EXPECT(isJoined, "a route found does not run from its start to its end");
        FUZZ_EXPECT(!isAxisInput || IsAxisParallel(points), "a route found between axis directions is oblique");
    }

    /// Reads a route with an offset; a route that is not there leaves the list as it was.
    void ReadRoute()
    {
        const int route = _dice.OneIn(4) ? _dice.Between(-1, 4) : _route;
        const double offset = _dice.OneIn(3) ? _dice.Number() : 0;
        Points points = _dice.Polyline(2);
        const Points given = points;
        const bool isWatched = CanWatch();
        const Observation before = isWatched ? Observe(_router) : Observation{};
        const HRESULT result = _router.AutoGetRoute(route, offset, points);
        FUZZ_EXPECT(IsOutcome(result), "result %x", static_cast<unsigned>(result));
        FUZZ_EXPECT(!isWatched || Observe(_router) == before, "reading a route changed the router");
        if (FAILED(result)) FUZZ_EXPECT(SameList(points, given), "a refused read changed its list");
        double clearance = 0;
        FUZZ_EXPECT(_router.AutoGetClearance(_dice.Between(0, 3), clearance) == S_OK, "reading a clearance failed");
    }

    /// The shaping operations, on any polyline.
    void Shape()
    {
        const Points points = _dice.Polyline(7);
        const double distance = _dice.OneIn(3) ? _dice.Number() : _dice.Between(0, 8) / 2.0;
        Points result = _dice.Polyline(2);
        Points other = _dice.Polyline(2);
        const bool isWatched = CanWatch();
        const Observation before = isWatched ? Observe(_router) : Observation{};
        HRESULT answer = S_OK;
        bool emptiesOnFailure = false;
        switch (_dice.Between(0, 4)) {
        case 0:
            answer = _router.AutoGetParallelRoute(points, _dice.Between(0, 1), distance, result);
            emptiesOnFailure = true;
            break;
        case 1: {
            const double position = _dice.Length();
            const double angle = _dice.OneIn(3) ? _dice.Number() : 0.5;
            answer = _router.AutoGetTwistedRoutes(points, distance, position, angle, result, other);
            break;
        }
        case 2:
            answer = _router.AutoChamferRoute(points, distance, result);
            emptiesOnFailure = true;
            break;
        case 3:
            answer = _router.AutoCornerRoute(points, distance, _dice.OneIn(3) ? _dice.Number() : 0.1, result);
            emptiesOnFailure = true;
            break;
        default: {
            const int route = _dice.OneIn(3) ? _dice.Between(-1, 3) : _route;
            answer = _router.AutoCheckRoute(route, _dice.Between(0, 1), _dice.Between(0, 1), _dice.Number(),
                                            _dice.Between(-5, 8));
        }
        }
        FUZZ_EXPECT(IsOutcome(answer), "result %x", static_cast<unsigned>(answer));
        FUZZ_EXPECT(!isWatched || Observe(_router) == before, "shaping a polyline changed the router");
        if (FAILED(answer) && emptiesOnFailure) FUZZ_EXPECT(result.IsEmpty(), "a refused shaping gives points");
    }

    Decoder& _dice;
    Router _router;
    /// The router whose boxes the second one may share.
    Router _store;
    bool _isSharing = false;
    bool _hasObliqueStoredBox = false;
    /// What each router shares, and the boxes that the router of the boxes holds that it does not share.
    SharedBoxesModel _sharedHere;
    SharedBoxesModel _sharedInStore;
    int _storeOwnBoxes = 0;
    /// About as many as there are, to draw the numbers of calls mostly in range.
    int _refCount = 0;
    /// The path of each route to avoid that was added, by its number, left out or not.
    std::vector<Points> _refPaths;
    int _storedBoxes = 0;
    bool _isComputed = false;
    bool _isTraced = false;
    bool _hasObstacles = false;
    int _watchesLeft = 2;
    int _route = 0;
    int _status = 0;

    // What the route found must agree with.
    Point _start{};
    Point _end{};
    bool _hasAxisEnds = false;
    bool _hasObliqueHandle = false;
    bool _isFullySelected = false;
    bool _hasObliqueObstacle = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return PlayInput<Session>(data, size);
}
