#include "Scene.h"
#include "ZemMathBox2D.h"
#include "support/Output.h"

#include <optional>
#include <random>

namespace {

class RandomScenes : public testing::Test {
protected:
    int Between(int low, int high) { return low + static_cast<int>(_random() % (high - low + 1)); }
    bool IsHostile() const { return _isHostile; }
    bool OneIn(int count) { return Between(1, count) == 1; }
    double Whole(int low, int high) { return Between(low, high); }

    template <class Item>
    Item AnyOf(std::initializer_list<Item> items)
    {
        return items.begin()[Between(0, static_cast<int>(items.size()) - 1)];
    }

    /// Mostly small and whole, so that things coincide; in a hostile scene sometimes no proper number at all.
    double Number(int low, int high)
    {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        if (_isHostile && OneIn(25)) return AnyOf({std::nan(""), kInfinity, -kInfinity, 1e300, -1e17, 1e-300, -3.0});
        return Whole(low, high) + (OneIn(5) ? AnyOf({0.0005, 0.005, 0.011, 0.3, 0.5}) : 0);
    }

    Point AnyPoint() { return {Number(0, 30), Number(0, 30)}; }

    Ray AnyRay()
    {
        return {AnyPoint(), OneIn(4) ? Vector{Number(-3, 3), Number(-3, 3)} : AnyOf({kRight, kLeft, kUp, kDown})};
    }

    Points AnyPolyline(int fewestPoints)
    {
        Points points;
        for (int count = Between(fewestPoints, 5); count > 0; --count) {
            const Point point = AnyPoint();
            points.Append(points.IsEmpty() || OneIn(2) ? point : Point{points.Last().x, point.y});
        }
        return points;
    }

    /// Part of a path and then on, so that its hits tie with those of the other and are told apart by their routes.
    Points Branching(const Points& path)
    {
        Points branch;
        for (int point = 1; point <= std::min(path.Size(), Between(1, 4)); ++point) branch.Append(path[point]);
        if (OneIn(2)) branch.Append(branch.IsEmpty() ? AnyPoint() : Point{branch.Last().x, Number(0, 30)});
        return branch;
    }

    Points AnyOutline()
    {
        const Point low = AnyPoint();
        return OneIn(5) ? AnyPolyline(0) : Box(low.x, low.y, low.x + Number(-4, 10), low.y + Number(0, 10));
    }

    Scene AnyScene()
    {
        _isHostile = OneIn(4);
        Scene scene{.start = AnyRay(), .end = AnyRay(), .clearance = Number(0, 3), .width = Number(0, 2)};
        if (OneIn(20)) scene.end.point = scene.start.point;
        scene.boxClearance = Number(0, 2);
        scene.grid = OneIn(3) ? Number(1, 5) : 0;
        for (int count = Between(-2, 5); count > 0; --count) scene.boxes.push_back(AnyOutline());
        for (int count = Between(-3, 3); count > 0; --count) scene.handles.push_back(AnyRay());
        for (int count = Between(-3, 3); count > 0; --count) scene.refRoutes.push_back(AnyPolyline(1));
        for (const auto mode : {kParallel, kComplete, kImplicit, kFullySelected})
            if (OneIn(5)) scene.modes.push_back(mode);
        return scene;
    }

    /// Rectangles at least 6 apart.
    std::vector<ZemMathBox2D> SeparateBoxes(int count, int sheetSize)
    {
        std::vector<ZemMathBox2D> boxes;
        while (std::ssize(boxes) < count) {
            const Point low{Whole(0, sheetSize), Whole(0, sheetSize)};
            const ZemMathBox2D box{low, low + Vector{Whole(2, 25), Whole(2, 25)}};
            if (std::ranges::none_of(boxes, [&](const auto& other) { return other.Grown(5.5).Overlaps(box); }))
                boxes.push_back(box);
        }
        return boxes;
    }

    /// Off the corners, and pointing outward.
    Ray PortOn(const ZemMathBox2D& box)
    {
        const Point inside =
            box.low + Vector{Whole(1, static_cast<int>(box.Width()) - 1), Whole(1, static_cast<int>(box.Height()) - 1)};
        return AnyOf<Ray>({{{box.low.x, inside.y}, kLeft},
                           {{box.high.x, inside.y}, kRight},
                           {{inside.x, box.low.y}, kDown},
                           {{inside.x, box.high.y}, kUp}});
    }

    /// Symbols apart from each other, routes to avoid that run along the axes, and a grid step that is a whole number
    /// or none: the kind of scene that a sheet gives.
    Scene OrdinaryScene()
    {
        _isHostile = false;
        const auto boxes = SeparateBoxes(Between(2, 6), 80);
        Scene scene{.start = PortOn(boxes.front()),
                    .end = PortOn(boxes.back()),
                    .clearance = AnyOf({0.0, 1.5, 2.0}),
                    .width = AnyOf({0.0, 0.5, 1.0})};
        scene.boxClearance = AnyOf({0.0, 1.0, 2.5});
        scene.grid = OneIn(4) ? AnyOf({1.0, 5.0}) : 0;
        for (const auto& [low, high] : boxes) scene.boxes.push_back(Box(low.x, low.y, high.x, high.y));
        for (int count = Between(-2, 3); count > 0; --count) {
            Points route{{Whole(0, 80), Whole(0, 80)}};
            for (int turn = Between(1, 4); turn > 0; --turn)
                route.Append(turn % 2 ? Point{route.Last().x, Whole(0, 80)} : Point{Whole(0, 80), route.Last().y});
            scene.refRoutes.push_back(route);
        }
        for (const auto mode : {kParallel, kComplete, kImplicit})
            if (OneIn(5)) scene.modes.push_back(mode);
        return scene;
    }

private:
    std::mt19937 _random{2};
    bool _isHostile = false;
};

TEST_F(RandomScenes, AnyInputGivesAStatusOrARouteFromStartToEnd)
{
    for (int run = 0; run < 4000; ++run) {
        SCOPED_TRACE(run);
        const Scene scene = AnyScene();
        const Routed routed = scene.Route();
        // Refused input parameters leave the router between its default extremities.
        if (routed.status != Router::Computed || FAILED(routed.inputs)) continue;
        ASSERT_TRUE(std::ranges::all_of(routed.points, [](const Point& point) { return IsFinite(point); }));
        ASSERT_LE(routed.points.First().DistanceTo(scene.start.point), 0.01);
        ASSERT_LE(routed.points.Last().DistanceTo(scene.end.point), 0.01);
    }
}

TEST_F(RandomScenes, TracesChangeNoResult)
{
    for (int run = 0; run < 40; ++run) {
        Scene scene = AnyScene();
        const Routed silent = scene.Route();
        scene.traceLevel = 7;
        Routed traced;
        OutputOf([&] { traced = scene.Route(); });
        ASSERT_EQ(traced.status, silent.status) << run;
        ASSERT_EQ(traced.points, silent.points) << run;
    }
}

/// A router that starts from the room that others left on the thread computes what a new one does, while other
/// routers hold rooms of their own and whatever order they leave theirs in; so does one given a scene again after it
/// left its room.
TEST_F(RandomScenes, RoomLeftByOthersChangesNoResult)
{
    Scene before = AnyScene();
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        const Scene scene = AnyScene();
        const Routed alone = scene.Route();
        Router earlier;
        earlier.TakeLeftRoom();
        before.GiveTo(earlier);
        Compute(earlier);
        earlier.LeaveRoom();
        Router taking;
        Router holding;
        for (Router* router : {&taking, &holding}) {
            router->TakeLeftRoom();
            ASSERT_EQ(scene.GiveTo(*router), alone.inputs);
            const Routed routed = Compute(*router);
            ASSERT_EQ(routed.status, alone.status);
            ASSERT_EQ(routed.points, alone.points);
        }
        (OneIn(2) ? taking : holding).LeaveRoom();
        scene.GiveTo(earlier);
        ASSERT_EQ(Compute(earlier).points, alone.points);
        before = scene;
    }
}

TEST_F(RandomScenes, FarObstaclesChangeNoResult)
{
    for (int run = 0; run < 100; ++run) {
        Scene scene = AnyScene();
        if (IsHostile()) continue;
        const Routed alone = scene.Route();
        for (int count = Between(60, 200); count > 0; --count) {
            const Point far = Point{1000, 1000} * AnyOf({-1.0, 1.0}) + Vector{Whole(0, 500), Whole(0, 500)};
            const auto anywhereIn = [&](auto& list) { return list.begin() + Between(0, std::ssize(list)); };
            scene.boxes.insert(anywhereIn(scene.boxes), Box(far.x, far.y, far.x + 9, far.y + 9));
            scene.refRoutes.insert(anywhereIn(scene.refRoutes), {far, far + kUp});
        }
        ASSERT_EQ(scene.Route().points, alone.points) << run;
    }
}

/// A router given more routes to avoid, and told to leave the extra ones out, computes and traces what a router given
/// only the others does: those keep the numbers that they would have had.
TEST_F(RandomScenes, RoutesLeftOutChangeNothing)
{
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        Scene scene = AnyScene();
        scene.traceLevel = run % 4 == 0 ? 7 : 0;
        Scene crowded = scene;
        std::vector<bool> isExtra(scene.refRoutes.size(), false);
        for (int count = Between(1, 6); count > 0; --count) {
            const int place = Between(0, static_cast<int>(isExtra.size()));
            const Points extra = OneIn(3) ? Points{AnyPoint(), AnyPoint()} : AnyPolyline(2);
            crowded.refRoutes.insert(crowded.refRoutes.begin() + place, extra);
            isExtra.insert(isExtra.begin() + place, true);
        }

        Routed expected;
        std::optional<Router> given;
        OutputOf([&] { given = scene.MakeRouter(); });
        const std::string expectedTrace = OutputOf([&] { expected = Compute(*given); });
        Routed routed;
        std::optional<Router> router;
        OutputOf([&] { router = crowded.MakeRouter(); });
        for (std::size_t ref = 0; ref < isExtra.size(); ++ref)
            if (isExtra[ref]) {
                ASSERT_EQ(router->AutoLeaveOutRefRoute(static_cast<int>(ref) + 1), S_OK);
            }
        const std::string trace = OutputOf([&] { routed = Compute(*router); });

        ASSERT_EQ(routed.status, expected.status);
        ASSERT_EQ(routed.points, expected.points);
        ASSERT_EQ(trace, expectedTrace);
    }
}

/// Routes to avoid that a router keeps from one computation to the next, each at its number: some are given other
/// paths, shorter or longer, or none, some are added, all are at times numbered anew, some dropped and some numbers
/// left without a path, and some are left out. A copy that computes, with routes of its own added, must find and trace
/// what a router given only the paths avoided finds; a copy made before some changes, what its paths were then. A copy
/// whose routes of one window of numbers are numbered anew among themselves, as a view's routes take new places around
/// a newcomer, must find what a router given its paths in their new order finds.
TEST_F(RandomScenes, RoutesGivenOtherPathsChangeNothing)
{
    struct Slot {
        Points path;
        bool isLeftOut = false;
    };
    const auto expectSameAs = [](const Scene& scene, const Router& shared, const std::vector<Slot>& slots) {
        Scene given = scene;
        given.refRoutes.clear();
        for (const Slot& slot : slots)
            if (!slot.isLeftOut) given.refRoutes.push_back(slot.path);
        given.refRoutes.insert(given.refRoutes.end(), scene.refRoutes.begin(), scene.refRoutes.end());
        Routed expected;
        std::optional<Router> alone;
        OutputOf([&] { alone = given.MakeRouter(); });
        const std::string expectedTrace = OutputOf([&] { expected = Compute(*alone); });

        Routed routed;
        std::optional<Router> router;
        OutputOf([&] { router = scene.MakeRouter(nullptr, shared); });
        for (std::size_t slot = 0; slot < slots.size(); ++slot)
            if (slots[slot].isLeftOut) {
                ASSERT_EQ(router->AutoLeaveOutRefRoute(static_cast<int>(slot) + 1), S_OK);
            }
        const std::string trace = OutputOf([&] { routed = Compute(*router); });
        ASSERT_EQ(routed.status, expected.status);
        ASSERT_EQ(routed.points, expected.points);
        ASSERT_EQ(trace, expectedTrace);
    };

    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        Scene scene = AnyScene();
        // Enough of them, at times, for the indexes to be built, to fill their room and to be built anew. Most of
        // those lie far away, where they cost the search little.
        const bool isLarge = OneIn(3);
        std::vector<Slot> slots(isLarge ? Between(64, 140) : Between(0, 8));
        scene.traceLevel = !isLarge && run % 4 == 0 ? 7 : 0;
        const auto anyPath = [&] {
            Points path = AnyPolyline(1);
            const Vector far{1000 + Whole(0, 500), Whole(0, 500)};
            if (isLarge && !OneIn(10))
                for (Point& point : path) point += far;
            return path;
        };
        Router shared;
        for (Slot& slot : slots) {
            slot.path = anyPath();
            ASSERT_EQ(shared.AutoSetRefRoute(slot.path, 1, slot.path.Size()), S_OK);
        }
        std::optional<Router> earlier;
        std::vector<Slot> earlierSlots;
        // Drawn apart, so that the changes above are those that they would be without the windows.
        std::mt19937 windows{static_cast<unsigned>(run)};
        const auto expectSameInWindow = [&] {
            const auto within = [&](int low, int high) {
                return low + static_cast<int>(windows() % static_cast<unsigned>(high - low + 1));
            };
            const int first = within(1, static_cast<int>(slots.size()));
            const int count = within(0, static_cast<int>(slots.size()) - first + 1);
            std::vector<int> refs;
            for (int ref = first; ref < first + count; ++ref)
                if (within(1, 6) != 1) refs.push_back(ref);
            if (within(1, 4) == 1) std::shuffle(refs.begin(), refs.end(), windows);
            while (std::ssize(refs) < count) refs.insert(refs.begin() + within(0, static_cast<int>(refs.size())), 0);
            std::vector<Slot> renumbered = slots;
            for (int at = 0; at < count; ++at) {
                const int ref = refs[static_cast<std::size_t>(at)];
                renumbered[static_cast<std::size_t>(first - 1 + at)] = ref == 0 ? Slot{} : slots[ref - 1];
            }
            for (Slot& slot : renumbered) slot.isLeftOut = slot.path.IsEmpty();
            Router windowed = shared;
            ASSERT_EQ(windowed.AutoRenumberRefRoutes(first, refs), S_OK);
            expectSameAs(scene, windowed, renumbered);
        };
        // Two windows with numbers between them, drawn apart as well, whose routes may move from one to the other.
        std::mt19937 apart{static_cast<unsigned>(run) + 1};
        const auto expectSameInWindowsApart = [&] {
            const auto within = [&](int low, int high) {
                return low + static_cast<int>(apart() % static_cast<unsigned>(high - low + 1));
            };
            const int size = static_cast<int>(slots.size());
            if (size < 3) return;
            const int first = within(1, size - 2);
            const int between = within(first + 1, size - 1);
            const int second = within(between + 1, size);
            const int count = between - first;
            const std::vector<std::pair<int, int>> windowsApart{{first, count}, {second, within(1, size - second + 1)}};
            const int total = count + windowsApart.back().second;
            const auto placeAt = [&](int at) { return at < count ? first + at : second + at - count; };
            std::vector<int> refs;
            for (int at = 0; at < total; ++at)
                if (within(1, 6) != 1) refs.push_back(placeAt(at));
            if (within(1, 2) == 1) std::shuffle(refs.begin(), refs.end(), apart);
            while (std::ssize(refs) < total) refs.insert(refs.begin() + within(0, static_cast<int>(refs.size())), 0);
            std::vector<Slot> renumbered = slots;
            for (int at = 0; at < total; ++at) {
                const int ref = refs[static_cast<std::size_t>(at)];
                renumbered[static_cast<std::size_t>(placeAt(at) - 1)] = ref == 0 ? Slot{} : slots[ref - 1];
            }
            for (Slot& slot : renumbered) slot.isLeftOut = slot.path.IsEmpty();
            Router windowed = shared;
            ASSERT_EQ(windowed.AutoRenumberRefRoutes(windowsApart, refs), S_OK);
            expectSameAs(scene, windowed, renumbered);
        };
        for (int change = Between(0, 3 * static_cast<int>(slots.size())); change > 0 && !slots.empty(); --change) {
            if (OneIn(40)) {
                earlier = shared;
                earlierSlots = slots;
            }
            if (OneIn(30)) {
                slots.push_back({anyPath()});
                ASSERT_EQ(shared.AutoSetRefRoute(slots.back().path, 1, slots.back().path.Size()), S_OK);
                continue;
            }
            if (OneIn(20)) {
                expectSameInWindow();
                expectSameInWindowsApart();
                // Mostly in their order, as a view's routes take new places.
                std::vector<int> refs;
                for (int ref = 1; ref <= std::ssize(slots); ++ref) {
                    if (OneIn(5)) refs.push_back(0);
                    if (!OneIn(8)) refs.push_back(ref);
                }
                if (OneIn(4)) std::shuffle(refs.begin(), refs.end(), std::mt19937{static_cast<unsigned>(run)});
                std::vector<Slot> renumbered;
                for (const int ref : refs) renumbered.push_back(ref == 0 ? Slot{} : slots[ref - 1]);
                ASSERT_EQ(shared.AutoRenumberRefRoutes(refs), S_OK);
                slots = std::move(renumbered);
                continue;
            }
            Slot& slot = slots[Between(0, static_cast<int>(slots.size()) - 1)];
            slot.path = OneIn(8)   ? Points{}
                        : OneIn(3) ? Branching(slots[Between(0, std::ssize(slots) - 1)].path)
                                   : anyPath();
            const int ref = static_cast<int>(&slot - slots.data()) + 1;
            ASSERT_EQ(shared.AutoReplaceRefRoute(ref, slot.path, 1, slot.path.Size()), S_OK);
        }
        for (Slot& slot : slots) slot.isLeftOut = slot.path.IsEmpty() || OneIn(6);
        for (Slot& slot : earlierSlots) slot.isLeftOut = slot.path.IsEmpty();
        expectSameAs(scene, shared, slots);
        if (earlier) expectSameAs(scene, *earlier, earlierSlots);
    }
}

/// Boxes that routers share, widened and indexed once, some given other contours since, some emptied, given back or
/// taken out, added at the end or put among the others with vacancies after them or several at once, and some left
/// out, with boxes of a router's own before and after them: it must find and trace what a router given those it sees
/// one by one finds, and a router that shares a copy made before some changes, what the contours were then. Neither
/// may change what the other sees.
TEST_F(RandomScenes, BoxesSharedChangeNothing)
{
    struct Slot {
        Points outline;
        bool isEmpty = false;
        bool isLeftOut = false;
        bool isVacancy = false; ///< Empty since it came, with no contour to give back.
    };
    const auto anyOutline = [&] {
        Points outline;
        while (outline.IsEmpty()) outline = AnyOutline();
        return outline;
    };
    const auto expectSameAs = [](const Scene& scene, const Router& store, const std::vector<Slot>& slots,
                                 const std::vector<Points>& first, const std::vector<Points>& after) {
        Scene given = scene;
        given.boxes = first;
        for (const Slot& slot : slots)
            if (!slot.isLeftOut && !slot.isEmpty) given.boxes.push_back(slot.outline);
        given.boxes.insert(given.boxes.end(), after.begin(), after.end());
        Routed expected;
        std::optional<Router> alone;
        OutputOf([&] { alone = given.MakeRouter(); });
        const std::string expectedTrace = OutputOf([&] { expected = Compute(*alone); });

        Scene own = scene;
        own.boxes = first;
        Routed routed;
        std::optional<Router> router;
        OutputOf([&] { router = own.MakeRouter(); });
        ASSERT_EQ(router->AutoShareBoxesOf(store), S_OK);
        // Those left out are numbered among those seen.
        int seen = 0;
        for (const Slot& slot : slots) {
            if (slot.isEmpty) continue;
            ++seen;
            if (slot.isLeftOut) {
                ASSERT_EQ(router->AutoLeaveOutSharedBox(seen), S_OK);
            }
        }
        ASSERT_EQ(router->AutoLeaveOutSharedBox(seen + 1), E_FAIL);
        OutputOf([&] {
            for (const Points& box : after) router->AutoSetBoundingBox(Router::OuterLoop, box, scene.boxClearance);
        });
        // A copy computes as the router itself would, and leaves it as it was.
        Router copy = *router;
        const std::string trace = OutputOf([&] { routed = Compute(copy); });
        ASSERT_EQ(routed.status, expected.status);
        ASSERT_EQ(routed.points, expected.points);
        ASSERT_EQ(trace, expectedTrace);
        const std::string again = OutputOf([&] { routed = Compute(*router); });
        ASSERT_EQ(routed.points, expected.points);
        ASSERT_EQ(again, expectedTrace);
    };

    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        Scene scene = AnyScene();
        const bool isLarge = OneIn(3);
        scene.traceLevel = !isLarge && run % 4 == 0 ? 7 : 0;
        const auto anyShared = [&] {
            Points outline = anyOutline();
            const Vector far{1000 + Whole(0, 500), Whole(0, 500)};
            if (isLarge && !OneIn(10))
                for (Point& point : outline) point += far;
            return outline;
        };
        std::vector<Slot> slots(isLarge ? Between(64, 300) : Between(0, 8));
        Router store;
        scene.SetInputs(store);
        for (Slot& slot : slots) {
            slot.outline = anyShared();
            ASSERT_EQ(store.AutoSetBoundingBox(Router::OuterLoop, slot.outline, scene.boxClearance), S_OK);
        }
        ASSERT_EQ(store.AutoIndexInputs(), S_OK);
        std::optional<Router> earlier;
        std::vector<Slot> earlierSlots;
        for (int change = Between(0, 2 * static_cast<int>(slots.size())); change > 0 && !slots.empty(); --change) {
            // Indexed again now and then, they serve as before.
            if (change % 8 == 0) {
                ASSERT_EQ(store.AutoIndexSharedBoxes(), S_OK);
            }
            if (OneIn(20)) {
                earlier = store;
                earlierSlots = slots;
            }
            if (OneIn(8)) {
                slots.push_back({anyShared()});
                ASSERT_EQ(store.AutoAppendSharedBox(slots.back().outline, scene.boxClearance), S_OK);
                continue;
            }
            if (OneIn(8)) {
                const int box = Between(1, static_cast<int>(slots.size()) + 1);
                const int vacancies = OneIn(2) ? 0 : Between(1, 4);
                std::vector<Slot> newcomers(static_cast<std::size_t>(vacancies) + 1, Slot{{}, true, false, true});
                newcomers.front() = {anyShared()};
                ASSERT_EQ(store.AutoInsertSharedBox(box, newcomers.front().outline, scene.boxClearance, vacancies),
                          S_OK);
                slots.insert(slots.begin() + (box - 1), newcomers.begin(), newcomers.end());
                continue;
            }
            if (OneIn(10)) {
                // Several at once, some before one box, as the boxes are numbered before them.
                std::vector<int> boxes;
                for (int count = Between(1, 6); count > 0; --count)
                    boxes.push_back(Between(1, static_cast<int>(slots.size()) + 1));
                std::ranges::sort(boxes);
                std::vector<Points> outlines;
                for (std::size_t count = 0; count < boxes.size(); ++count) outlines.push_back(anyShared());
                ASSERT_EQ(store.AutoInsertSharedBoxes(boxes, outlines, scene.boxClearance), S_OK);
                for (std::size_t newcomer = boxes.size(); newcomer-- > 0;)
                    slots.insert(slots.begin() + (boxes[newcomer] - 1), Slot{outlines[newcomer]});
                continue;
            }
            if (OneIn(12)) {
                // Some of the empty ones, taken out at once.
                std::vector<int> empty;
                for (int box = 1; box <= std::ssize(slots); ++box)
                    if (slots[static_cast<std::size_t>(box) - 1].isEmpty) empty.push_back(box);
                std::vector<int> told;
                ASSERT_EQ(store.AutoGetEmptySharedBoxes(told), S_OK);
                ASSERT_EQ(told, empty);
                std::vector<int> erased;
                for (int box = 1; box <= std::ssize(slots); ++box)
                    if (slots[static_cast<std::size_t>(box) - 1].isEmpty && OneIn(2)) erased.push_back(box);
                ASSERT_EQ(store.AutoEraseSharedBoxes(erased), S_OK);
                for (auto box = erased.rbegin(); box != erased.rend(); ++box) slots.erase(slots.begin() + (*box - 1));
                continue;
            }
            Slot& slot = slots[Between(0, static_cast<int>(slots.size()) - 1)];
            const int box = static_cast<int>(&slot - slots.data()) + 1;
            if (OneIn(4)) {
                const bool wasEmpty = slot.isEmpty;
                slot.isEmpty = !slot.isEmpty || OneIn(2);
                const HRESULT outcome = slot.isEmpty ? store.AutoEmptySharedBox(box) : store.AutoRestoreSharedBox(box);
                // A vacancy has nothing to give back, and stays so.
                const bool isRefused = !slot.isEmpty && wasEmpty && slot.isVacancy;
                ASSERT_EQ(outcome, isRefused ? E_FAIL : S_OK);
                slot.isEmpty = slot.isEmpty || isRefused;
                continue;
            }
            slot.outline = !slot.isVacancy && OneIn(3)
                               ? Box(slot.outline[1].x, slot.outline[1].y, slot.outline[1].x + Whole(1, 9),
                                     slot.outline[1].y + Whole(1, 9))
                               : anyShared();
            slot.isEmpty = false;
            slot.isVacancy = false;
            ASSERT_EQ(store.AutoReplaceSharedBox(box, slot.outline, scene.boxClearance), S_OK);
        }
        for (Slot& slot : slots) slot.isLeftOut = OneIn(6);
        std::vector<Points> first;
        std::vector<Points> after;
        for (int count = Between(-1, 2); count > 0; --count) first.push_back(anyOutline());
        for (int count = Between(-2, 2); count > 0; --count) after.push_back(anyOutline());
        expectSameAs(scene, store, slots, first, after);
        if (earlier) expectSameAs(scene, *earlier, earlierSlots, {}, after);
        // Copied without the empty ones and indexed, they serve as if they had been given afresh.
        Router compacted;
        scene.SetInputs(compacted);
        ASSERT_EQ(compacted.AutoCopySharedBoxesOf(store), S_OK);
        ASSERT_EQ(compacted.AutoIndexInputs(), S_OK);
        std::erase_if(slots, [](const Slot& slot) { return slot.isEmpty; });
        expectSameAs(scene, compacted, slots, first, after);
    }
}

/// What a router refuses to share, leave out or replace, with nothing changed.
TEST(SharedBoxes, RefuseWhatTheyCannotServe)
{
    Router notIndexed;
    notIndexed.AutoSetBoundingBox(Router::OuterLoop, Box(0, 0, 4, 4), 1);
    Router store = notIndexed;
    ASSERT_EQ(store.AutoIndexInputs(), S_OK);
    Router router;
    EXPECT_EQ(router.AutoShareBoxesOf(notIndexed), E_FAIL);
    EXPECT_EQ(router.AutoCopySharedBoxesOf(notIndexed), E_FAIL);
    EXPECT_EQ(router.AutoLeaveOutSharedBox(1), E_FAIL);
    EXPECT_EQ(router.AutoReplaceSharedBox(1, Box(0, 0, 1, 1), 1), E_FAIL);
    ASSERT_EQ(router.AutoShareBoxesOf(store), S_OK);
    EXPECT_EQ(router.AutoShareBoxesOf(store), E_FAIL);
    for (const int box : {0, 2, -1}) {
        EXPECT_EQ(router.AutoLeaveOutSharedBox(box), E_FAIL) << box;
        EXPECT_EQ(store.AutoReplaceSharedBox(box, Box(0, 0, 1, 1), 1), E_FAIL) << box;
    }
    EXPECT_EQ(store.AutoReplaceSharedBox(1, {}, 1), E_FAIL);
    for (const int box : {0, 2})
        EXPECT_TRUE(store.AutoEmptySharedBox(box) == E_FAIL && store.AutoRestoreSharedBox(box) == E_FAIL) << box;
    EXPECT_TRUE(Router{store}.AutoAppendSharedBox(Box(0, 0, 1, 1), 1) == S_OK &&
                Router{store}.AutoAppendSharedBox({}, 1) == E_FAIL);
    std::vector<int> empty;
    EXPECT_TRUE(notIndexed.AutoAppendSharedBox(Box(0, 0, 1, 1), 1) == E_FAIL &&
                notIndexed.AutoEmptySharedBox(1) == E_FAIL && notIndexed.AutoRestoreSharedBox(1) == E_FAIL &&
                notIndexed.AutoGetEmptySharedBoxes(empty) == E_FAIL && notIndexed.AutoIndexSharedBoxes() == E_FAIL);
    for (const auto& [box, vacancies] : {std::pair{0, 0}, {3, 0}, {1, -1}, {2, Router::kMostVacancies + 1}})
        EXPECT_EQ(Router{store}.AutoInsertSharedBox(box, Box(0, 0, 1, 1), 1, vacancies), E_FAIL) << box << vacancies;
    const Points square = Box(0, 0, 1, 1);
    // None, one out of range, out of order, a polygon too many, an empty one.
    using Insertion = std::pair<std::vector<int>, std::vector<Points>>;
    const Insertion refused[] = {{{}, {}},
                                 {{0}, {square}},
                                 {{3}, {square}},
                                 {{2, 1}, {square, square}},
                                 {{1}, {square, square}},
                                 {{1, 2}, {square, {}}}};
    for (const auto& [boxes, outlines] : refused)
        EXPECT_EQ(Router{store}.AutoInsertSharedBoxes(boxes, outlines, 1), E_FAIL) << boxes.size() << outlines.size();
    EXPECT_TRUE(Router{store}.AutoInsertSharedBoxes({1, 2, 2}, {square, square, square}, 1) == S_OK &&
                notIndexed.AutoInsertSharedBoxes({1}, {square}, 1) == E_FAIL);
    EXPECT_TRUE(Router{store}.AutoInsertSharedBox(2, Box(0, 0, 1, 1), 1, Router::kMostVacancies) == S_OK &&
                Router{store}.AutoInsertSharedBox(1, {}, 1, 0) == E_FAIL &&
                notIndexed.AutoInsertSharedBox(1, Box(0, 0, 1, 1), 1, 0) == E_FAIL);
    // Only the box that is not empty can be left out, as the first, and only the empty one taken out.
    Router emptied = store;
    ASSERT_EQ(emptied.AutoAppendSharedBox(Box(10, 0, 14, 4), 1), S_OK);
    ASSERT_EQ(emptied.AutoEmptySharedBox(1), S_OK);
    Router sharing;
    ASSERT_EQ(sharing.AutoShareBoxesOf(emptied), S_OK);
    EXPECT_TRUE(sharing.AutoLeaveOutSharedBox(2) == E_FAIL && sharing.AutoLeaveOutSharedBox(1) == S_OK);
    ASSERT_EQ(emptied.AutoAppendSharedBox(Box(20, 0, 24, 4), 1), S_OK);
    ASSERT_EQ(emptied.AutoEmptySharedBox(3), S_OK);
    for (const std::vector<int>& boxes : {std::vector{0}, {2}, {4}, {3, 1}, {1, 1}, {1, 2, 3}})
        EXPECT_EQ(Router{emptied}.AutoEraseSharedBoxes(boxes), E_FAIL) << boxes.size();
    EXPECT_TRUE(notIndexed.AutoEraseSharedBoxes({1}) == E_FAIL && Router{emptied}.AutoEraseSharedBoxes({1, 3}) == S_OK);
    // A box added since is not shared, and a copy of the store offers the same boxes.
    Router grown = store;
    grown.AutoSetBoundingBox(Router::OuterLoop, Box(10, 0, 14, 4), 1);
    EXPECT_EQ(Router{}.AutoShareBoxesOf(grown), E_FAIL);
    EXPECT_EQ(Router{}.AutoShareBoxesOf(Router{store}), S_OK);

    // The route from inside the shared box leaves it as from a box of its own.
    const auto routeOut = [](Router& router) {
        router.AutoSetInputParameters({2, 2}, kRight, {20, 2}, kLeft, {}, {}, 1, 1, 0);
        return Compute(router).points;
    };
    Router own;
    own.AutoSetBoundingBox(Router::OuterLoop, Box(0, 0, 4, 4), 1);
    const Points expected = routeOut(own);
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(routeOut(router), expected);
}

/// An end named with the last shared box, which has been emptied or left out since, takes the smallest box around it,
/// as an end named with none does, among the boxes that the router still sees.
TEST(SharedBoxes, AnEndWhoseBoxIsNoLongerSeenTakesTheBoxAroundIt)
{
    const Points startBox = Box(0, 0, 4, 4);
    const Points endBox = Box(20, 0, 24, 4);
    Router store;
    for (const Points& box : {startBox, endBox}) store.AutoSetBoundingBox(Router::OuterLoop, box, 1);
    ASSERT_EQ(store.AutoIndexInputs(), S_OK);
    const auto routeNamed = [](Router& router, int start, int end) {
        router.AutoSetInputParameters({2, 2}, kRight, {22, 2}, kLeft, {}, {}, 1, 1, 0);
        router.AutoSetExtremityBoxes(start, end);
    };
    const auto routeAfter = [&](int start, int end, HRESULT (*change)(Router&)) {
        Router router;
        EXPECT_EQ(router.AutoShareBoxesOf(store), S_OK);
        routeNamed(router, start, end);
        EXPECT_EQ(change(router), S_OK);
        return Compute(router).points;
    };
    const auto routeAmong = [&](const Points& box, int start, int end) {
        Router router;
        router.AutoSetBoundingBox(Router::OuterLoop, box, 1);
        routeNamed(router, start, end);
        return Compute(router).points;
    };

    const Points emptied = routeAfter(1, 2, [](Router& router) { return router.AutoEmptySharedBox(2); });
    EXPECT_FALSE(emptied.IsEmpty());
    EXPECT_EQ(emptied, routeAmong(startBox, 1, 0));
    const Points leftOut = routeAfter(0, 2, [](Router& router) { return router.AutoLeaveOutSharedBox(1); });
    EXPECT_FALSE(leftOut.IsEmpty());
    EXPECT_EQ(leftOut, routeAmong(endBox, 0, 1));
}

TEST_F(RandomScenes, RoutesBetweenSeparateSymbolsAreValid)
{
    for (int run = 0; run < 1000; ++run) {
        SCOPED_TRACE(run);
        // The large sheets go through the index of the boxes.
        const auto boxes = OneIn(20) ? SeparateBoxes(150, 450) : SeparateBoxes(Between(2, 10), AnyOf({100, 250}));
        Scene scene{PortOn(boxes.front()), PortOn(boxes.back())};
        for (const auto& [low, high] : boxes) scene.boxes.push_back(Box(low.x, low.y, high.x, high.y));

        const Points points = scene.Route().points;
        if (points.IsEmpty()) continue;
        ASSERT_TRUE(IsAxisParallel(points));
        ASSERT_TRUE(Near((points[2] - points.First()).Normalized(), scene.start.direction)) << points;
        ASSERT_TRUE(Near((points[points.Size() - 1] - points.Last()).Normalized(), scene.end.direction)) << points;
        for (int i = 1; i < points.Size(); ++i) {
            const auto segment = ZemMathBox2D::Around(points[i], points[i + 1]);
            ASSERT_TRUE(std::ranges::none_of(boxes, [&](const auto& box) {
                return box.Grown(-kNear).Overlaps(segment);
            })) << points;
        }
    }
}

Points Translated(const Points& points, const Vector& shift)
{
    Points moved;
    for (const Point& point : points) moved.Append(point + shift);
    return moved;
}

Scene Translated(Scene scene, const Vector& shift)
{
    scene.start.point = scene.start.point + shift;
    scene.end.point = scene.end.point + shift;
    for (Points& box : scene.boxes) box = Translated(box, shift);
    for (Points& route : scene.refRoutes) route = Translated(route, shift);
    return scene;
}

/// Nothing in a route depends on where the sheet lies, but for the rounding of coordinates that far out, and for the
/// grid, which lies on whole multiples of its step.
TEST_F(RandomScenes, SceneFarFromTheOriginGivesTheSameRouteThere)
{
    const struct {
        Vector shift;
        bool keepsTheGrid;
    } shifts[] = {{{1e4, 0}, true},
                  {{-1e6, 1e6}, true},
                  {{1e8, -1e8}, true},
                  {{1e4 + 0.3, -1e4 - 0.7}, false},
                  {{-1e6 - 0.37, 0.1}, false},
                  {{1e8 + 0.25, 12345.678}, false}};
    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE(run);
        const Scene scene = OrdinaryScene();
        const Routed atOrigin = scene.Route();
        for (const auto& [shift, keepsTheGrid] : shifts) {
            if (scene.grid != 0 && !keepsTheGrid) continue;
            const Routed there = Translated(scene, shift).Route();
            ASSERT_EQ(there.status, atOrigin.status) << shift;
            const double rounding = 1e-14 * (std::abs(shift.x) + std::abs(shift.y));
            ASSERT_TRUE(Near(Translated(there.points, -shift), atOrigin.points, kNear + rounding)) << shift;
        }
    }
}

} // namespace
