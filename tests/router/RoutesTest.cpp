/*
 * Exercises Router on small hand-checked scenes and compares the corner points, the status or the
 * stub lengths it gives with worked-out values. Most tests describe a Scene, let it compute a
 * route and compare the points; the tests of copies, stubs and limits fill a Router through its
 * setters first and then call Compute. Many of them share one pair of ends, kOrigin and kFacing,
 * whose undisturbed route jogs at x 20, so a shifted jog shows that the router has seen a route to
 * avoid.
 */
#include "Scene.h"
#include "ZemMathBox2D.h"
#include "support/Output.h"

#include <limits>

namespace {

// One row of a table of scenes. The name is printed when the comparison fails, since the rows of a
// test share one assertion.
struct Case {
    const char* name;
    Scene scene;
    Points expected;
};

// Routes each scene and compares only its points, not the status. The loop uses EXPECT, so a
// failing row does not keep the later ones from running.
void ExpectRoutes(std::initializer_list<Case> cases)
{
    for (const auto& [name, scene, expected] : cases) EXPECT_TRUE(Near(scene.Route().points, expected)) << name;
}

// A direction points out of its extremity: the route leaves the start along it and reaches the end
// against it. An end at (40, 20) with kLeft is therefore entered from the left, moving right.
const Ray kOrigin{{0, 0}, kRight};
const Ray kFacing{{40, 20}, kLeft};

// The route from kOrigin to kFacing with its upright segment at x. With nothing in the way x is
// 20, halfway between the ends. A route to avoid along x 20.5 pushes it to 21.5, so JogAt(20)
// means "not seen" and JogAt(21.5) means "seen" in the tests below.
Points JogAt(double x)
{
    return {{0, 0}, {x, 0}, {x, 20}, {40, 20}};
}

TEST(Router, JoinsFreeExtremitiesWithFewSegments)
{
    // Scenes that set no clearance get stubs of 2 here: the U leaves its end at x 10 and turns at
    // 12. The length of a direction must not matter, so (7, 0) gives the same jog as a unit
    // vector. Squaring 7.8e173 overflows a double and squaring 1e-300 underflows to zero, so these
    // two rows fail if a length is taken from plain squares.
    ExpectRoutes({
        {"straight", {kOrigin, {{10, 0}, kLeft}}, {{0, 0}, {10, 0}}},
        {"one corner", {kOrigin, {{5, 4}, kDown}}, {{0, 0}, {5, 0}, {5, 4}}},
        {"centred jog", {kOrigin, kFacing}, JogAt(20)},
        {"long directions", {{{0, 0}, {7, 0}}, {{40, 20}, {-3, 0}}}, JogAt(20)},
        {"a direction too long to square",
         {{{30.25, 0}, kRight}, {{47, 21}, {0, -7.8e173}}},
         {{30.25, 0}, {47, 0}, {47, 21}}},
        {"a direction too short to square",
         {.start = {{8, -4}, {1e-300, 0}}, .end = {{53, 15}, kUp}, .width = 3},
         {{8, -4}, {31, -4}, {31, 17}, {53, 17}, {53, 15}}},
        {"U", {kOrigin, {{10, 20}, kRight}}, {{0, 0}, {12, 0}, {12, 20}, {10, 20}}},
        {"end stub on the line behind the start",
         {{{23, 8}, kDown}, {{21, 23}, kRight}},
         {{23, 8}, {23, 6}, {24, 6}, {24, 23}, {21, 23}}},
        {"S", {kOrigin, {{-20, 30}, kLeft}}, {{0, 0}, {2, 0}, {2, 15}, {-22, 15}, {-22, 30}, {-20, 30}}},
    });
}

/// The start at the origin, heading right, and the symbols at the ends, each with its own clearance.
struct Ends {
    // The start is not a field, because Settle always uses kOrigin for it.
    Ray end;
    double startClearance;
    double endClearance;
    double width;
    // Each symbol is an outline with its own clearance, numbered from 1 in this order.
    std::vector<std::pair<Points, double>> boxes;
    // Numbers of the symbols that the start and the end belong to. With 0 an end names none, and
    // the router looks for the symbol around it by itself, as in the row with nested symbols.
    std::pair<int, int> named{0, 0};
    bool isParallel = false;
};

// A route together with the stub lengths the router ended up with, which may differ from the
// clearances it was given.
struct Settled {
    Routed routed;
    double startStub = 0;
    double endStub = 0;
};

// Fills a router from the ends, computes, and reads back both stubs. The boxes are set before the
// extremity boxes, which refer to them by number, and the clearances are read after Compute
// because the computation is what settles them.
Settled Settle(const Ends& ends)
{
    Router router;
    if (ends.isParallel) router.AutoSetParallelRoutes();
    router.AutoSetInputParameters(kOrigin.point, kOrigin.direction, ends.end.point, ends.end.direction, {}, {},
                                  ends.startClearance, ends.endClearance, ends.width);
    for (const auto& [box, clearance] : ends.boxes) router.AutoSetBoundingBox(Router::OuterLoop, box, clearance);
    router.AutoSetExtremityBoxes(ends.named.first, ends.named.second);
    Settled settled{Compute(router)};
    // Extremity 1 is the start and 2 is the end.
    router.AutoGetClearance(1, settled.startStub);
    router.AutoGetClearance(2, settled.endStub);
    return settled;
}

TEST(Router, SettlesItsStubsWithTheSymbolsAtItsEnds)
{
    // A stub has to leave its own symbol and then keep the clearance. In the first row the start
    // lies 1 inside the right side of its box, so its stub is 1 + 2 = 3; in the second the end at
    // x 3 lies 2.5 inside a box that begins at 0.5, which gives 2.5 + 2 = 4.5. With nested symbols
    // the stubs end at 3 and 50 - 4 = 46, and the jog lies halfway between them at 24.5.
    const struct {
        const char* name;
        Ends ends;
        Points expected;
        double startStub;
        double endStub;
    } cases[] = {
        // Each stub ends inside the other symbol, which is given up: the ends are joined without a collision test.
        {"facing on one line",
         {{{3, 0}, kLeft}, 2, 2, 0, {{Box(-3, -1, 1, 1), 0}, {Box(2, -1, 6, 1), 0}}},
         {{0, 0}, {3, 0}},
         3,
         3},
        {"facing with a jog",
         {{{3, 2}, kLeft}, 2, 2, 0, {{Box(-1, -1, 0, 1), 0}, {Box(0.5, -1, 6, 4), 0}}},
         {{0, 0}, {1.5, 0}, {1.5, 2}, {3, 2}},
         2,
         4.5},
        // Each end lies inside the other's symbol even without clearances: no symbol counts any longer.
        {"inside each other",
         {{{10, 0}, kLeft}, 3, 4, 2, {{Box(-5, -5, 12, 5), 0}, {Box(-2, -6, 15, 6), 0}}, {1, 2}},
         {{0, 0}, {10, 0}},
         2,
         2},
        // The start takes the innermost symbol around it; the others around it are crossed.
        {"among nested symbols",
         {{{50, 30}, kLeft},
          3,
          4,
          1,
          {{Box(-20, -20, 20, 20), 1}, {Box(-10, -10, 0, 10), 1}, {Box(-30, -30, 30, 30), 1}}},
         {{0, 0}, {24.5, 0}, {24.5, 30}, {50, 30}},
         3,
         4},
        // A symbol with a side on the route's line sits on the route: its clearance does not lengthen the stub.
        {"an instrument on the route",
         {{{50, 0}, kLeft}, 3, 3, 1, {{Box(-5, 0, 5, 4), 2}}, {1, 0}},
         {{0, 0}, {50, 0}},
         3,
         3},
    };
    for (const auto& [name, ends, expected, startStub, endStub] : cases) {
        const Settled settled = Settle(ends);
        EXPECT_TRUE(Near(settled.routed.points, expected)) << name;
        // The stubs are compared apart from the points, since a joined route such as (0, 0) to (3,
        // 0) does not show how long they were.
        EXPECT_DOUBLE_EQ(settled.startStub, startStub) << name;
        EXPECT_DOUBLE_EQ(settled.endStub, endStub) << name;
    }

    // The end's stub runs into the start's symbol, which is given up, and a bundle cannot leave a symbol that is not.
    Ends intoTheStart{{{30, 0}, kLeft}, 2, 37, 1, {{Box(-10, -5, 0, 5), 1}, {Box(30, -5, 40, 5), 1}}, {1, 2}};
    // The end's clearance of 37 takes its stub from x 30 to -7, which is inside the start's box
    // from -10 to 0.
    EXPECT_TRUE(Near(Settle(intoTheStart).routed.points, {{0, 0}, {30, 0}}));
    // Only the mode changes, so the different outcome comes from routing a bundle instead of a
    // single route.
    intoTheStart.isParallel = true;
    EXPECT_EQ(Settle(intoTheStart).routed.status, Router::NoFreeRoute);
}

TEST(Router, GoesAroundBoxes)
{
    // The route keeps 1 from the wall, so it passes over it at y 11. Its upright parts lie halfway
    // between a stub end and the widened wall: (2 + 39) / 2 = 20.5 before it and (61 + 98) / 2 =
    // 79.5 behind it.
    const Points wall = Box(40, -10, 60, 10);
    const Points aroundWall{{0, 0}, {20.5, 0}, {20.5, 11}, {79.5, 11}, {79.5, 0}, {100, 0}};
    const Points symbol = Box(0, 0, 10, 10);
    // The same wall is given in both orders of its corners, because the sense in which an outline
    // runs must not change the route. Between two symbols the route takes the middle of the gap:
    // with sides at y 10 and 20 it runs at 15. Two ports of one symbol are joined around it and
    // not through it.
    ExpectRoutes({
        {"counter-clockwise", {kOrigin, {{100, 0}, kLeft}, {wall}}, aroundWall},
        {"clockwise", {kOrigin, {{100, 0}, kLeft}, {Reversed(wall)}}, aroundWall},
        {"ports that face away",
         {{{0, 5}, kLeft}, {{60, 25}, kRight}, {symbol, Box(50, 20, 60, 30)}},
         {{0, 5}, {-2, 5}, {-2, 15}, {62, 15}, {62, 25}, {60, 25}}},
        {"candidates that share a segment in collision",
         {{{12, 1}, kUp}, {{6, 10}, kLeft}, {Box(12, 5, 17, 12), Box(10, 7, 16, 15)}},
         {{12, 1}, {12, 4}, {4, 4}, {4, 10}, {6, 10}}},
        {"candidates that share a segment near the end",
         {{{4, 12}, kUp}, {{9, 8}, kDown}, {Box(7, 9, 15, 16), Box(6, 2, 12, 10)}},
         {{4, 12}, {4, 14}, {5, 14}, {5, 0}, {9, 0}, {9, 8}}},
        {"two ports of one symbol",
         {{{10, 5}, kRight}, {{0, 5}, kLeft}, {symbol}},
         {{10, 5}, {12, 5}, {12, -1}, {-2, -1}, {-2, 5}, {0, 5}}},
    });
}

TEST(Router, FollowsHandles)
{
    // A handle asks for a segment on its line, not for a visit to its point: the one at (7, 99)
    // puts the jog at x 7 although the route never comes near y 99. A direction as short as 0.005
    // counts as none, so that handle is ignored and the jog stays at 20. The length of a longer
    // one does not matter, and (5, 0) simply means a level segment at y 10.
    ExpectRoutes({
        {"one", {.start = kOrigin, .end = kFacing, .handles = {{{7, 99}, kUp}}}, JogAt(7)},
        {"without a direction", {.start = kOrigin, .end = kFacing, .handles = {{{7, 9}, {0, 0.005}}}}, JogAt(20)},
        {"with a long direction",
         {.start = kOrigin, .end = kFacing, .handles = {{{20, 10}, {5, 0}}}},
         {{0, 0}, {2, 0}, {2, 10}, {20, 10}, {20, 20}, {40, 20}}},
        {"after a detour",
         {{{0, 9}, kRight}, {{9, 2}, kRight}, {Box(9, 7, 16, 9)}, {{{9, 1}, kDown}}},
         {{0, 9}, {8, 9}, {8, 5.5}, {11, 5.5}, {11, 2}, {9, 2}}},
        {"two that make a loop",
         {.start = {{1, 7}, kRight}, .end = {{2, 4}, kRight}, .handles = {{{7, 11}, kUp}, {{6, 12}, kDown}}},
         {{1, 7}, {6, 7}, {6, 4}, {2, 4}}},
    });
}

TEST(Router, KeepsOffOtherRoutes)
{
    // A parallel neighbour has to stay 1 away. The usual jog at 20 is only 0.5 from a route at
    // 20.5 and moves to 21.5, while a route at 21 is exactly 1 away and leaves it where it is.
    // Crossing at a right angle is allowed, yet a way without a crossing may be preferred even if
    // it is longer, as in the last row, which goes round the far side of the box.
    ExpectRoutes({
        {"alongside", {.start = kOrigin, .end = kFacing, .refRoutes = {{{20.5, -10}, {20.5, 30}}}}, JogAt(21.5)},
        {"a width away", {.start = kOrigin, .end = kFacing, .refRoutes = {{{21, -10}, {21, 30}}}}, JogAt(20)},
        {"across", {.start = kOrigin, .end = kFacing, .refRoutes = {{{0, 10}, {40, 10}}}}, JogAt(20)},
        {"a longer way without a crossing",
         {.start = {{10, 14}, kUp},
          .end = {{1, 9}, kDown},
          .boxes = {Box(2, 6, 6, 13)},
          .refRoutes = {{{7, 8}, {19, 8}}}},
         {{10, 14}, {10, 16}, {0, 16}, {0, 4}, {1, 4}, {1, 9}}},
    });
}

/// Copies share the routes to avoid until one of them adds another, which the others must not see.
TEST(Router, CopiesKeepTheirOwnRoutesToAvoid)
{
    const Scene scene{.start = kOrigin, .end = kFacing};
    const Points alongside{{20.5, -10}, {20.5, 30}};
    // Three routers start from one state. The copy of the copy is taken after the route was added,
    // so it has to keep seeing that route whatever the original does later.
    Router original = scene.MakeRouter();
    Router withRoute = original;
    withRoute.AutoSetRefRoute(alongside, 1, 2);
    Router copyOfCopy = withRoute;
    EXPECT_TRUE(Near(Compute(withRoute).points, JogAt(21.5)));

    EXPECT_TRUE(Near(Compute(original).points, JogAt(20)));
    // The original adds its own route while the other two still share theirs. Had the addition
    // reached a shared list, copyOfCopy would now hold two routes to avoid.
    original.AutoSetRefRoute({{21, -10}, {21, 30}}, 1, 2);
    EXPECT_TRUE(Near(Compute(copyOfCopy).points, JogAt(21.5)));
}

/// One that drops its routes avoids none, and those that shared them keep them; given them again after it has
/// computed, it finds what a fresh copy finds.
TEST(Router, DropsItsRoutesToAvoidAndNotThoseOfItsCopies)
{
    const Scene scene{.start = kOrigin, .end = kFacing};
    Router withRoute = scene.MakeRouter();
    withRoute.AutoSetRefRoute({{20.5, -10}, {20.5, 30}}, 1, 2);
    Router dropping = withRoute;
    dropping.AutoDropRefRoutes();
    // After the drop no route has the number 1 any longer, so leaving it out fails instead of
    // passing silently.
    EXPECT_EQ(dropping.AutoLeaveOutRefRoute(1), E_FAIL);
    EXPECT_TRUE(Near(Compute(dropping).points, JogAt(20)));

    // The assignment goes to a router that has already computed without routes. Anything it kept
    // from that computation must give way to the routes it now takes over, or the jog would stay
    // at 20.
    dropping = withRoute;
    EXPECT_TRUE(Near(Compute(dropping).points, JogAt(21.5)));
    EXPECT_TRUE(Near(Compute(withRoute).points, JogAt(21.5)));
}

TEST(Router, CopiesLeaveOutRoutesToAvoidEachForItself)
{
    const Scene scene{.start = kOrigin, .end = kFacing};
    Router withRoutes = scene.MakeRouter();
    withRoutes.AutoSetRefRoute({{20.5, -10}, {20.5, 30}}, 1, 2);
    withRoutes.AutoSetRefRoute({{0, 40}, {40, 40}}, 1, 2);
    // Routes to avoid are numbered from 1 in the order they were added, so with two of them 0, -1
    // and 3 are refused.
    for (const int ref : {0, -1, 3}) EXPECT_EQ(withRoutes.AutoLeaveOutRefRoute(ref), E_FAIL) << ref;

    Router leavingOut = withRoutes;
    EXPECT_EQ(leavingOut.AutoLeaveOutRefRoute(1), S_OK);
    // Leaving out a route that is already left out succeeds and changes nothing.
    EXPECT_EQ(leavingOut.AutoLeaveOutRefRoute(1), S_OK);
    // This copy comes from withRoutes after leavingOut has left out a route, and it must still see
    // both of them.
    Router avoidingAll = withRoutes;
    EXPECT_TRUE(Near(Compute(leavingOut).points, JogAt(20)));
    EXPECT_TRUE(Near(Compute(avoidingAll).points, JogAt(21.5)));
}

/// A route to avoid that is given another path keeps its number; copies made before keep the path they had.
TEST(Router, RoutesToAvoidTakeOtherPaths)
{
    const Scene scene{.start = kOrigin, .end = kFacing};
    // Two paths in one list: points 1 and 2 run level at y 40, far from the jog, and points 3 and
    // 4 run upright at x 20.5, where they push it aside. The calls below choose one by its first
    // point, counted from 1, and the number of points.
    const Points walls{{0, 40}, {40, 40}, {20.5, -10}, {20.5, 30}};
    Router shared = scene.MakeRouter();
    shared.AutoSetRefRoute(walls, 1, 2);
    // Refused are the numbers 0 and 2, as there is only route 1, a range that starts at point 4
    // and would need a fifth, and a range that starts at point 0.
    for (const auto& [ref, first, count] : {std::tuple{0, 1, 2}, {2, 1, 2}, {1, 4, 2}, {1, 0, 2}})
        EXPECT_EQ(shared.AutoReplaceRefRoute(ref, walls, first, count), E_FAIL) << ref << first << count;

    Router before = shared;
    EXPECT_EQ(shared.AutoReplaceRefRoute(1, walls, 3, 2), S_OK);
    Router moved = shared;
    // A count of 0 is accepted: the route keeps its number but has no path left, so nothing has to
    // be avoided.
    EXPECT_EQ(shared.AutoReplaceRefRoute(1, walls, 1, 0), S_OK);
    Router withoutPath = shared;
    // The results are compared after all replacements, so each copy has to have kept the path it
    // had when it was taken, whatever was done to shared afterwards.
    EXPECT_TRUE(Near(Compute(moved).points, JogAt(21.5)));
    EXPECT_TRUE(Near(Compute(before).points, JogAt(20)));
    EXPECT_TRUE(Near(Compute(withoutPath).points, JogAt(20)));
}

/// Routes to avoid that are numbered anew keep their paths; copies made before keep the numbers they had.
TEST(Router, RoutesToAvoidTakeOtherNumbers)
{
    const Scene scene{.start = kOrigin, .end = kFacing};
    Router shared = scene.MakeRouter();
    shared.AutoSetRefRoute({{0, 40}, {40, 40}}, 1, 2);
    shared.AutoSetRefRoute({{20.5, -10}, {20.5, 30}}, 1, 2);
    // Entry i of the list gives the present number of the route that is to have number i + 1, and
    // 0 makes a number without a path. Refused are a number that does not exist, a negative one,
    // and the same route named twice.
    for (const std::vector<int>& refs : {std::vector{3}, {-1, 1}, {2, 1, 2}})
        EXPECT_EQ(shared.AutoRenumberRefRoutes(refs), E_FAIL) << refs.size();
    Router leavingOut = shared;
    // A router that leaves out a route refuses to number its routes anew, even with a list such as
    // {2} that would otherwise be valid.
    leavingOut.AutoLeaveOutRefRoute(1);
    EXPECT_EQ(leavingOut.AutoRenumberRefRoutes({2}), E_FAIL);

    Router before = shared;
    // The list may be longer than the number of routes. Afterwards there are three: 1 and 3 have
    // no path and 2 keeps the one at x 20.5. Number 3 can then be given a path, which is why
    // leaving out 2 still moves the jog.
    EXPECT_EQ(shared.AutoRenumberRefRoutes({0, 2, 0}), S_OK);
    EXPECT_EQ(shared.AutoReplaceRefRoute(3, {{20.5, -10}, {20.5, 30}}, 1, 2), S_OK);
    Router renumbered = shared;
    renumbered.AutoLeaveOutRefRoute(2);
    EXPECT_TRUE(Near(Compute(renumbered).points, JogAt(21.5)));
    // Only the present route 1 stays, which has no path. The routes at 2 and 3, both at x 20.5,
    // are gone, so the jog is back at 20.
    EXPECT_EQ(shared.AutoRenumberRefRoutes({1}), S_OK);
    EXPECT_TRUE(Near(Compute(shared).points, JogAt(20)));
    before.AutoLeaveOutRefRoute(1);
    EXPECT_TRUE(Near(Compute(before).points, JogAt(21.5)));
}

/// Routes to avoid numbered anew among themselves, from one number on, keep their paths, and the others keep theirs.
TEST(Router, RoutesToAvoidTakeOtherNumbersAmongThemselves)
{
    const Scene scene{.start = kOrigin, .end = kFacing};
    Router shared = scene.MakeRouter();
    shared.AutoSetRefRoute({{0, 40}, {40, 40}}, 1, 2);
    shared.AutoSetRefRoute({{20.5, -10}, {20.5, 30}}, 1, 2);
    // The numbers from first on, as many as the list has entries, form a window, and its entries
    // may only name routes inside it. Refused with two routes are a window from 0, one at 2 that
    // names route 1, a number that does not exist, a route named twice, a window that reaches past
    // the last number, and an empty one from 4. An empty window from 3, just behind the last
    // route, is accepted below.
    for (const auto& [first, refs] :
         {std::pair{0, std::vector{1}}, {2, {1}}, {1, {3}}, {1, {1, 1}}, {2, {2, 0}}, {4, {}}})
        EXPECT_EQ(shared.AutoRenumberRefRoutes(first, refs), E_FAIL) << first << refs.size();
    Router leavingOut = shared;
    leavingOut.AutoLeaveOutRefRoute(1);
    EXPECT_EQ(leavingOut.AutoRenumberRefRoutes(1, {1}), E_FAIL);

    // The route at x 20.5 is number 2 before the change. Leaving out one number afterwards tells
    // where it went: once both are swapped it is number 1, so leaving out 1 gives a jog at 20 and
    // leaving out 2 gives 21.5.
    const struct {
        const char* name;
        int first;
        std::vector<int> refs;
        int leftOut;
        Points expected;
    } cases[] = {
        {"both swapped, the first left out", 1, {2, 1}, 1, JogAt(20)},
        {"both swapped, the second left out", 1, {2, 1}, 2, JogAt(21.5)},
        {"the second dropped", 2, {0}, 0, JogAt(20)},
        {"the second kept, the first left out", 2, {2}, 1, JogAt(21.5)},
        {"none", 3, {}, 1, JogAt(21.5)},
    };
    for (const auto& [name, first, refs, leftOut, expected] : cases) {
        // Each row starts from a fresh copy, and it numbers anew before it leaves anything out,
        // because the other order is refused.
        Router renumbered = shared;
        ASSERT_EQ(renumbered.AutoRenumberRefRoutes(first, refs), S_OK) << name;
        if (leftOut != 0) renumbered.AutoLeaveOutRefRoute(leftOut);
        EXPECT_TRUE(Near(Compute(renumbered).points, expected)) << name;
    }
    shared.AutoLeaveOutRefRoute(1);
    EXPECT_TRUE(Near(Compute(shared).points, JogAt(21.5))) << "the routes that the copies had";
}

/// Routes to avoid numbered anew among those of windows apart keep their paths, and those between the windows keep
/// theirs.
TEST(Router, RoutesToAvoidTakeOtherNumbersAmongWindowsApart)
{
    const Scene scene{.start = kOrigin, .end = kFacing};
    Router shared = scene.MakeRouter();
    shared.AutoSetRefRoute({{20.5, -10}, {20.5, 30}}, 1, 2);
    shared.AutoSetRefRoute({{0, 40}, {40, 40}}, 1, 2);
    shared.AutoSetRefRoute({{0, 50}, {40, 50}}, 1, 2);
    using Windows = std::vector<std::pair<int, int>>;
    // Sizes whose sum lies outside the numbers, however the windows are refused.
    constexpr int kMost = std::numeric_limits<int>::max();
    // In 32 bits that wrap around, twice this value would give 0, just the size of the empty list
    // that goes with it. Such windows have to be refused without relying on their plain sum.
    constexpr int kLeast = std::numeric_limits<int>::min();
    // A window is a first number and a size. The windows have to come in ascending order without
    // overlap, lie within the numbers 1 to 3, and have sizes that add up to the length of the
    // list. The list may only name routes inside the windows: with {1, 1} and {3, 1} route 2 is
    // not among them, and empty windows at 2 do not bring it in.
    for (const auto& [windows, refs] : {std::pair{Windows{{1, 1}, {3, 1}}, std::vector{2, 1}},
                                        {Windows{{3, 1}, {1, 1}}, {1, 3}},
                                        {Windows{{1, 2}, {2, 1}}, {1, 2, 3}},
                                        {Windows{{1, 1}, {3, 1}}, {1}},
                                        {Windows{{1, 1}, {4, 1}}, {1, 0}},
                                        {Windows{{0, 1}}, {0}},
                                        {Windows{{1, 1}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {3, 1}}, {2, 1}},
                                        {Windows{{1, -1}}, {}},
                                        {Windows{{1, kMost}, {2, kMost}}, {}},
                                        {Windows{{1, kLeast}, {2, kLeast}}, {}}})
        EXPECT_EQ(shared.AutoRenumberRefRoutes(windows, refs), E_FAIL) << windows.size() << refs.size();

    const Windows ends{{1, 1}, {3, 1}};
    // Empty windows take no entry from the list, so these six need the same two entries as the
    // windows in ends and must have the same effect.
    const Windows withEmptyOnes{{1, 1}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {3, 1}};
    const struct {
        const char* name;
        // A reference to one of the two locals above, which outlive the table.
        const Windows& windows;
        std::vector<int> refs;
        int leftOut;
        Points expected;
    } cases[] = {
        {"the ends swapped, the first left out", ends, {3, 1}, 1, JogAt(21.5)},
        {"the ends swapped, the one between left out", ends, {3, 1}, 2, JogAt(21.5)},
        {"the ends swapped, the last left out", ends, {3, 1}, 3, JogAt(20)},
        {"the first moved to the last", ends, {0, 1}, 3, JogAt(20)},
        {"the ends swapped among many windows, the last left out", withEmptyOnes, {3, 1}, 3, JogAt(20)},
        {"the ends swapped among many windows, the first left out", withEmptyOnes, {3, 1}, 1, JogAt(21.5)},
    };
    // The route at x 20.5 starts as number 1 and should end as number 3 in each row. Only leaving
    // out 3 may therefore bring the jog back to 20; leaving out 1 or 2 has to keep it at 21.5.
    for (const auto& [name, windows, refs, leftOut, expected] : cases) {
        Router renumbered = shared;
        ASSERT_EQ(renumbered.AutoRenumberRefRoutes(windows, refs), S_OK) << name;
        renumbered.AutoLeaveOutRefRoute(leftOut);
        EXPECT_TRUE(Near(Compute(renumbered).points, expected)) << name;
    }
}

/// A route to avoid with a segment off the axes lets a route leave them too, as a bundle whose offsets bend a corner
/// does; it goes on doing so at its new number, also when numbered anew among a few or over others between windows,
/// and no longer once it is left out or dropped.
TEST(Router, ObliqueRoutesToAvoidLetARouteLeaveTheAxesAtTheirNewNumbers)
{
    // Without a route to avoid off the axes this scene ends in NoFreeRoute, so the status alone
    // tells whether the router still counts the oblique route at the number it is expected to
    // have.
    const Scene bent{.start = {{-33, 0.01}, kLeft},
                     .end = {{0, 1}, kRight},
                     .boxes = {Box(-33, -39, 6, 0)},
                     .modes = {kParallel},
                     .clearance = 5};
    Router shared = bent.MakeRouter();
    // Both far from the route.
    shared.AutoSetRefRoute({{500, 500}, {600, 500}}, 1, 2);
    // The oblique one, number 2 at first. In swapped it becomes 1; in shared it becomes 1 as well,
    // with an empty number 2 and the level route at 3.
    shared.AutoSetRefRoute({{500, 600}, {600, 700}}, 1, 2);
    const Router before = shared;
    Router swapped = shared;
    ASSERT_EQ(swapped.AutoRenumberRefRoutes(1, {2, 1}), S_OK);
    ASSERT_EQ(shared.AutoRenumberRefRoutes({2, 0, 1}), S_OK);
    Router apart = before;
    // Two more level routes give a window on each side of number 3. Swapping 2 and 4 then carries
    // the oblique route over number 3 to number 4, while 3 stays as it is.
    apart.AutoSetRefRoute({{500, 800}, {600, 800}}, 1, 2);
    apart.AutoSetRefRoute({{500, 900}, {600, 900}}, 1, 2);
    ASSERT_EQ(apart.AutoRenumberRefRoutes({{2, 1}, {4, 1}}, {4, 2}), S_OK);
    // Takes the router by value, so that leaving out a route does not reach the router the table
    // refers to, which other rows use again.
    const auto statusLeavingOut = [](Router router, int ref) {
        if (ref != 0) router.AutoLeaveOutRefRoute(ref);
        return Compute(router).status;
    };
    const struct {
        const char* name;
        const Router& router;
        int leftOut;
        int expected;
    } cases[] = {
        {"all seen", shared, 0, Router::Computed},
        {"the oblique one left out", shared, 1, Router::NoFreeRoute},
        {"the number that it had left out", shared, 2, Router::Computed},
        {"the other left out", shared, 3, Router::Computed},
        {"a copy made before, the oblique one left out", before, 2, Router::NoFreeRoute},
        {"a copy made before, the other left out", before, 1, Router::Computed},
        {"both swapped among themselves, the oblique one left out", swapped, 1, Router::NoFreeRoute},
        {"both swapped among themselves, the other left out", swapped, 2, Router::Computed},
        {"moved over one between, left out", apart, 4, Router::NoFreeRoute},
        {"moved over one between, the one between left out", apart, 3, Router::Computed},
    };
    for (const auto& [name, router, leftOut, expected] : cases)
        EXPECT_EQ(statusLeavingOut(router, leftOut), expected) << name;
    // Has to follow the loop, because the table refers to shared itself and not to a copy. Of its
    // three numbers only 3 is kept, the level route, and the oblique one disappears.
    ASSERT_EQ(shared.AutoRenumberRefRoutes({3}), S_OK);
    EXPECT_EQ(statusLeavingOut(shared, 0), Router::NoFreeRoute) << "the oblique one dropped";
}

TEST(Router, MakesRoomForCrowdedExtremities)
{
    // Two ends that face each other 3 apart have no room for two stubs of 2, so they are joined
    // directly, with the jog halfway at x 1.5 if their levels differ. A stub may also be cut
    // short: the start at (5, 11) would reach y 13, only 1 below the box that begins at 14, and
    // turns at 12 instead.
    ExpectRoutes({
        {"facing closely", {kOrigin, {{3, 0}, kLeft}, {Box(-9, -5, 0, 5), Box(3, -5, 12, 5)}}, {{0, 0}, {3, 0}}},
        {"facing closely with a jog",
         {kOrigin, {{3, 2}, kLeft}, {Box(-9, -5, 0, 5), Box(3, -5, 12, 5)}},
         {{0, 0}, {1.5, 0}, {1.5, 2}, {3, 2}}},
        {"inside a foreign symbol", {kOrigin, kFacing, {Box(-9, -9, 30, 9), Box(-4, -2, 0, 2)}}, JogAt(20)},
        {"on an instrument", {{{1, 6}, kDown}, {{6, 3}, kDown}, {Box(6, 2, 12, 5)}}, {{1, 6}, {1, 1}, {6, 1}, {6, 3}}},
        {"stub end in another symbol's clearance",
         {{{5, 11}, kUp}, {{6, 10}, kUp}, {Box(2, 14, 6, 17), Box(6, 6, 14, 12)}},
         {{5, 11}, {5, 12}, {6, 12}, {6, 10}}},
        {"inside the other's symbol",
         {{{6, 5}, kUp}, {{5, 1}, kLeft}, {Box(4, 0, 10, 2), Box(4, 0, 6, 6)}},
         {{6, 5}, {6, 6}, {4, 6}, {4, 1}, {5, 1}}},
    });
}

TEST(Router, CleansUpWithoutTouchingTheStubs)
{
    // Clumsy shapes may be smoothed, but the first and last segments have to keep their direction
    // and room. The staircase still leaves to x 42 and comes in from x 36, 2 beyond each end,
    // although the ends themselves are only 2 apart.
    ExpectRoutes({
        {"staircase",
         {{{40, 17}, kRight}, {{38, 16}, kLeft}},
         {{40, 17}, {42, 17}, {42, 15}, {36, 15}, {36, 16}, {38, 16}}},
        {"U-turn", {.start = {{9, 28}, kLeft}, .end = {{28, 27}, kLeft}}, {{9, 28}, {7, 28}, {7, 27}, {28, 27}}},
        {"U-turn right after the stub",
         {{{8, 14}, kUp}, {{9, 10}, kUp}, {Box(7, 11, 13, 14)}, {{{12, 13}, kUp}}},
         {{8, 14}, {8, 16}, {12, 16}, {12, 13}, {9, 13}, {9, 10}}},
        {"oblique step",
         {.start = {{35, 19}, {-2, 1}},
          .end = {{22, 24}, {1, 2}},
          .handles = {{{11, 8}, {3, 3}}},
          .width = 0,
          .grid = 5},
         {{35, 19}, {33, 20}, {23, 20}, {30, 27}, {30, 30}, {25, 30}, {22, 24}}},
    });
}

/// Oblique ends and the grid make the clumsy shapes; each of these routes stays clumsy without one of the patterns.
TEST(Router, StraightensEveryPattern)
{
    // The oblique directions in this test are sides of a 3-4-5 triangle, so their length equals
    // the clearance of 5 and the stubs end on whole numbers: (1, 24) with (-4, -3) ends its stub
    // at (-3, 21).
    const auto between = [](const Ray& start, const Ray& end, double grid = 0) {
        return Scene{.start = start, .end = end, .clearance = 5, .grid = grid};
    };
    Scene implicit = between({{21, 27}, {3, 4}}, {{25, 23}, kUp}, 5);
    // Set afterwards, because the helper above takes no modes.
    implicit.modes = {kImplicit};
    ExpectRoutes({
        {"U cut short by the segment after it",
         between({{1, 24}, {-4, -3}}, {{10, 28}, {-4, -3}}),
         {{1, 24}, {-3, 21}, {-3, 20}, {6, 20}, {6, 25}, {10, 28}}},
        {"U cut short by the segment before it",
         between({{3, 14}, {4, -3}}, {{13, 0}, {-4, 3}}, 5),
         {{3, 14}, {7, 11}, {7, 4.5}, {13, 0}}},
        {"U raised to the start stub",
         between({{17, 15}, {-3, 4}}, {{28, 24}, kLeft}, 5),
         {{17, 15}, {14, 19}, {14, 24}, {28, 24}}},
        {"step across the line of the next segment", implicit, {{21, 27}, {24, 31}, {25, 31}, {25, 23}}},
        {"stairs bridged from their exit",
         between({{0, 2}, {3, 4}}, {{13, 10}, kLeft}),
         {{0, 2}, {3, 6}, {3, 10}, {13, 10}}},
        {"stairs bridged from their entry",
         between({{22, 28}, kDown}, {{6, 5}, {4, 3}}),
         {{22, 28}, {22, 8}, {10, 8}, {6, 5}}},
        {"first stair extended to the exit",
         between({{5, 6}, {3, 4}}, {{7, 5}, kLeft}, 5),
         {{5, 6}, {8, 10}, {8, 4}, {0, 4}, {0, 5}, {7, 5}}},
    });
}

TEST(Router, ExtendsTheEntryOfStairsToTheirLastStep)
{
    // The base of the triangle climbs down from (6, 14) to (13, 13), so it is oblique and the
    // corner that meets it has no whole coordinates.
    const Scene belowTriangle{
        .start = {{8, 5}, kUp}, .end = {{12, 20}, kRight}, .boxes = {{{6, 14}, {13, 13}, {2, 22}}}, .clearance = 0};
    // The point at x 8 on the base moved out by 1. The base has length sqrt(50) and falls by 1 in
    // 7, so at x 8 it lies at 14 - 2/7, and moving it out by 1 lowers it there by sqrt(50)/7. That
    // gives about 12.70.
    const Point onWidenedBase{8, 14 - (2 + std::sqrt(50)) / 7};
    const Points points = belowTriangle.Route().points;
    // An assertion that stops the test, since the next line reads the second point.
    ASSERT_EQ(points.Size(), 5);
    EXPECT_TRUE(Near(points[2], onWidenedBase));
}

TEST(Router, TurnsObliqueExtremitiesToAnAxis)
{
    // In implicit mode the segment after the start stub stays oblique: from (-2, 8) to (0, 6.5) it
    // leaves both axes.
    const Scene oblique{.start = {{1, 12}, {-3, -4}}, .end = {{0, 1}, kUp}, .modes = {kImplicit}, .clearance = 5};
    // Each oblique stub ends after 5 and the route goes on along an axis: (4, 5) with (-4, 3)
    // gives (0, 8), followed by an upright segment. In the second row the end's stub reaches (9,
    // 6), on the line of the start stub, so the start simply runs on past its own 5 down to y 6.
    ExpectRoutes({
        {"both ends",
         {.start = {{4, 5}, {-4, 3}}, .end = {{14, 0}, {4, -3}}, .clearance = 5},
         {{4, 5}, {0, 8}, {0, 9}, {9, 9}, {9, -4}, {18, -4}, {18, -3}, {14, 0}}},
        {"an end whose turn meets the start stub",
         {.start = {{9, 12}, kDown}, .end = {{13, 3}, {-4, 3}}, .clearance = 5},
         {{9, 12}, {9, 6}, {13, 3}}},
        {"but not in implicit mode", oblique, {{1, 12}, {-2, 8}, {0, 6.5}, {0, 1}}},
    });
}

TEST(Router, KeepsToTheGrid)
{
    // Turns are moved to the grid while the ends stay where they are. The middle of the first jog,
    // 4.5, becomes 5, and in the fourth row 15.5 becomes 15. A stub grows rather than shrinks: the
    // one from x 10 would turn at 12 and goes on to 15. An oblique stub grows along its direction,
    // so from (1, 13) it runs 10 instead of 5, to (-5, 5).
    ExpectRoutes({
        {"jog", {.start = kOrigin, .end = {{9, 4}, kLeft}, .grid = 1}, {{0, 0}, {5, 0}, {5, 4}, {9, 4}}},
        {"stubs", {.start = kOrigin, .end = {{10, 20}, kRight}, .grid = 5}, {{0, 0}, {15, 0}, {15, 20}, {10, 20}}},
        {"ends off the grid",
         {.start = {{10, 12}, kLeft}, .end = {{3, 39}, kLeft}, .grid = 5},
         {{10, 12}, {1, 12}, {1, 39}, {3, 39}}},
        {"downwards between the grid lines",
         {.start = {{16, 30}, kDown}, .end = {{30, 1}, kUp}, .clearance = 5, .grid = 5},
         {{16, 30}, {16, 15}, {30, 15}, {30, 1}}},
        {"stubs down and to the left",
         {.start = {{1, 13}, {-3, -4}}, .end = {{1, 0}, {-3, -4}}, .clearance = 5, .grid = 5},
         {{1, 13}, {-5, 5}, {-5, -4}, {-2, -4}, {1, 0}}},
    });
}

TEST(Router, ObeysItsModes)
{
    // The first row has the ends of the S in the first test, but as a bundle of width 2 it turns
    // at x 4 and -24 instead of 2 and -22. In the last row the route follows the handle on x 6 and
    // has no segment on x 9, the line of the other handle.
    ExpectRoutes({
        {"parallel",
         {.start = kOrigin, .end = {{-20, 30}, kLeft}, .modes = {kParallel}, .width = 2},
         {{0, 0}, {4, 0}, {4, 15}, {-24, 15}, {-24, 30}, {-20, 30}}},
        {"complete",
         {.start = {{7, 10}, kUp}, .end = {{12, 4}, kUp}, .handles = {{{0, 3}, kDown}}, .modes = {kComplete}},
         {{7, 10}, {7, 12}, {0, 12}, {0, 8.5}, {12, 8.5}, {12, 4}}},
        {"fully selected",
         {.start = {{2, 0}, kUp},
          .end = {{4, 5}, kDown},
          .handles = {{{9, 1}, kUp}, {{6, 3}, kDown}},
          .modes = {kFullySelected}},
         {{2, 0}, {2, 2}, {6, 2}, {6, 2.5}, {4, 2.5}, {4, 5}}},
    });
}

/// So many ways lead through the field of boxes that the search has to give up by itself.
Scene WalledInBehindAField()
{
    // The end sits in a closed ring of four overlapping walls around (1150, 0), so no route can
    // exist. Between it and the start stand 400 boxes, 20 by 20 and 50 apart.
    Scene scene{kOrigin, {{1150, 0}, kLeft}};
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            // Columns are shifted upwards by 0, 17 or 34 in turn, so the gaps between rows do not
            // line up from one column to the next and no straight level passage leads through the
            // field.
            const Point low{40.0 + 50 * column, -500.0 + 50 * row + 17 * (column % 3)};
            scene.boxes.push_back(Box(low.x, low.y, low.x + 30, low.y + 36));
        }
    }
    scene.boxes.insert(scene.boxes.end(), {Box(1100, -50, 1110, 50), Box(1190, -50, 1200, 50),
                                           Box(1100, -50, 1200, -40), Box(1100, 40, 1200, 50)});
    return scene;
}

namespace {

/// Whether a segment of a path, from segment `first` on, runs through the inside of a box.
bool RunsInto(const Points& path, int first, const ZemMathBox2D& box)
{
    for (int segment = first; segment < path.Size(); ++segment) {
        const ZemMathBox2D span = ZemMathBox2D::Around(path[segment], path[segment + 1]);
        // Strict comparisons: a segment that merely runs along a side of the box does not count as
        // inside it.
        if (span.low.x < box.high.x && span.high.x > box.low.x && span.low.y < box.high.y && span.high.y > box.low.y)
            return true;
    }
    return false;
}

} // namespace

// The loop removal takes back the stub of a route whose first handle lies behind its start, and the route then turns
// back into its own symbol. It goes round that symbol instead, as round any other box, and follows the handle where a
// way round still meets it.
TEST(Router, LeadsARouteThatTurnsBackRoundItsOwnSymbol)
{
    // The exact way round is left open, so the rows give no points. Each result is checked for the
    // properties that matter: axis-parallel segments, a full stub in the start's direction, and no
    // way back through the symbol.
    const struct {
        const char* name;
        Scene scene;
        ZemMathBox2D symbol;
        bool followsHandle;
    } cases[] = {
        {"a handle beyond the far side",
         {{{0, -10}, kDown}, {{90, 0}, kLeft}, {Box(-5, -10, 5, 10), Box(90, -5, 110, 5)}, {{{0, 30}, kRight}}},
         {{-5, -10}, {5, 10}},
         true},
        {"a handle through a start within its symbol",
         {{{5, 7}, kDown}, {{13, 14}, kUp}, {Box(3, 6, 10, 9)}, {{{5, 9}, kDown}}},
         {{3, 6}, {10, 9}},
         false},
    };
    for (const auto& [name, scene, symbol, followsHandle] : cases) {
        const Routed routed = scene.Route();
        ASSERT_EQ(routed.status, Router::Computed) << name;
        const Points& path = routed.points;
        EXPECT_TRUE(IsAxisParallel(path)) << name << path;
        const Vector stub = path[2] - path[1];
        // The direction has length 1 in both rows, so the dot product is the length of the stub,
        // and a cross product of 0 means that it does not turn aside.
        EXPECT_TRUE(Dot(stub, scene.start.direction) >= scene.clearance && Cross(stub, scene.start.direction) == 0)
            << name << path;
        // Begins with the second segment, because the stub itself may cross the symbol: in the
        // second row the start at (5, 7) lies inside it.
        EXPECT_FALSE(RunsInto(path, 2, symbol)) << name << path;
        if (!followsHandle) continue;
        const Ray& handle = scene.handles.front();
        // The cross product is 0 just for points on the handle's line, so a segment follows the
        // handle if both its points do.
        const auto isOnHandle = [&](const Point& point) { return Cross(point - handle.point, handle.direction) == 0; };
        int segmentsOnHandle = 0;
        for (int segment = 1; segment < path.Size(); ++segment)
            segmentsOnHandle += isOnHandle(path[segment]) && isOnHandle(path[segment + 1]) ? 1 : 0;
        // Exactly one, so the route neither misses the handle nor comes back to its line with
        // another segment.
        EXPECT_EQ(segmentsOnHandle, 1) << name << path;
    }
}

// A candidate of a search may turn back into the start's own symbol while the search goes on from other candidates,
// as it may in the fully selected mode. Such a search refuses it, as it always did, and keeps the route it found.
TEST(Router, KeepsTheRouteItFoundPastACandidateThatTurnsBackIntoItsSymbol)
{
    // Set up by hand, because the scene switches on three modes, gives boxes before and after the
    // inputs, and uses clearances of its own for each box, some of them negative.
    Router router;
    router.AutoSetParallelRoutes();
    router.AutoSetGrid(4);
    router.AutoSetBoundingBox(Router::OuterLoop, {{-5, -39}, {-38, -39}, {-38, -40}, {-5, -40}}, -40);
    router.AutoSetInputParameters({10, -38}, {1, 0}, {1e-9, -39}, {0, -1}, {{-5, 1}, {-39, -40}},
                                  {{-40, -39}, {0, 1}, {21, -1e300}}, 0, 2, 1);
    router.AutoSetCompleteMode();
    router.AutoSetBoundingBox(2, {{-40, -40}, {-40, -40}, {15, -40}}, 1.5);
    router.AutoSetFullySelectedMode();
    router.AutoSetBoundingBox(Router::OuterLoop, {{-5, -40}, {-44, -40}, {-44, -39}, {-5, -39}}, -39);
    router.AutoSetBoundingBox(Router::InnerLoop,
                              {{-23, -34}, {-23, -13}, {-3, -40}, {-39, -40}, {-39, -39}, {-40, -39}, {-36, -39}}, 5.5);
    router.AutoSetBoundingBox(Router::OuterLoop, {{0.1, 6}, {25, 6}, {25, -38}, {-40, -38}, {0, 4}}, 25);
    const Routed routed = Compute(router);
    ASSERT_EQ(routed.status, Router::Computed);
    // The expected route has an oblique segment from (11, -38) to (15, -41.5), so it cannot be
    // checked for axis-parallel segments and is compared point by point.
    EXPECT_TRUE(Near(routed.points, {{10, -38}, {11, -38}, {15, -41.5}, {15, -44}, {1e-9, -44}, {1e-9, -39}}))
        << routed.points;
}

TEST(Router, GivesAStatusAndNoRouteWhenItFails)
{
    // Each row names the reason it fails. In the second the end at (1, 8) is entered from the left
    // with a stub from x -1, which runs straight through the start at (0, 8). In the row with the
    // narrow turn the levels are 3 apart, less than two widths of 2.
    const struct {
        const char* name;
        Scene scene;
        Router::Status expected;
    } cases[] = {
        {"nothing left of the route", {{{6, 7}, kLeft}, {{6, 7}, kRight}}, Router::Degenerated},
        {"through its own start", {{{0, 8}, kDown}, {{1, 8}, kLeft}}, Router::LoopOnStart},
        {"walled in", WalledInBehindAField(), Router::NoFreeRoute},
        {"a detour that shrinks to a point",
         {.start = {{11, 0}, kRight}, .end = {{11, 0}, kDown}, .handles = {{{11, 14}, kLeft}}},
         Router::NoFreeRoute},
        {"a turn too narrow for the bundle",
         {.start = {{0, 9}, kRight}, .end = {{9, 12}, kRight}, .modes = {kParallel}, .width = 2},
         Router::NoFreeRoute},
        // The offsets bend a corner so nearly straight that its mitre lies far out.
        {"a bundle along a box that it barely clears",
         {.start = {{-33, 0.01}, kLeft},
          .end = {{0, 1}, kRight},
          .boxes = {Box(-33, -39, 6, 0)},
          .modes = {kParallel},
          .clearance = 5},
         Router::NoFreeRoute},
        {"a jog too small beside an extremity far out",
         {.start = {{-1e9, 0.1}, kRight}, .end = {{-40, -10}, kLeft}, .modes = {kComplete}},
         Router::NoFreeRoute},
    };
    for (const auto& [name, scene, expected] : cases) EXPECT_EQ(scene.Route().status, expected) << name;
}

/// A search at level 1 lists each candidate that a detour adds.
struct Search {
    Routed routed;
    int candidatesAdded = 0;
};

// Takes anything that can be called with a Router. The router is made inside the captured call and
// its trace level is set first, so the text holds whatever the inputs and the search print.
template <class Inputs>
Search SearchWith(Inputs setInputs)
{
    Search search;
    const std::string trace = OutputOf([&] {
        Router router;
        router.AutoSetDebugTraces(1);
        setInputs(router);
        search.routed = Compute(router);
    });
    // The effort is counted from the text of the trace, so these words have to match what the
    // router prints for an added candidate. Searching on from at + 1 finds each occurrence once.
    for (auto at = trace.find(" new route "); at != std::string::npos; at = trace.find(" new route ", at + 1))
        ++search.candidatesAdded;
    return search;
}

TEST(Router, SearchesFarFromTheOriginAsBrieflyAsNearIt)
{
    // Out there no two detours coincide within the tolerance, so without a bound one itinerary would fill the
    // table of candidates, which takes seconds.
    constexpr int kFarBelowTheCandidateBound = 1000;
    const auto bundle = [](double width) {
        // Captures the width by value, since the returned function runs after the call that made
        // it has ended and its parameter is gone.
        return [width](Router& router) {
            router.AutoSetRefRoute({{-58, -41}, {79937.05, 39}, {79937.05, 15.001}, {79937.05, -47}}, 1, 4);
            router.AutoSetInputParameters({10, 3}, {-1, 0}, {0, 54.011}, {1, 0}, {}, {}, 4, 0, width);
            router.AutoSetParallelRoutes();
        };
    };
    for (const double width : {1e10, 1e20}) {
        const Search search = SearchWith(bundle(width));
        EXPECT_EQ(search.routed.status, Router::NoFreeRoute) << width;
        EXPECT_LT(search.candidatesAdded, kFarBelowTheCandidateBound) << width;
    }

    // Near 9.23e19 neighbouring doubles lie 16384 apart, so differences of a few units between
    // such coordinates are lost in rounding.
    const Point start{-7.4e18, 85};
    const Point end{9.23e19, 2478616149249.7158};
    // One of the computations that an edit of such a sheet asks for.
    const Search farOut = SearchWith([&](Router& router) {
        router.AutoSetGrid(0);
        router.AutoSetInputParameters(start, {1, -1e-17}, end, {-2.4786161491537149e-08, 0.99999999999999978}, {}, {},
                                      4e19, 4e19, 4e19);
        router.AutoSetRefRoute({{-7.7e18, 94},
                                {2.5633333333333344e19, 826205383147.23877},
                                {2.5633331680922579e19, 6.6666667492872028e19},
                                {-7.4666666666666656e19, 6.6666665006820073e19},
                                {-7.4666666666666656e19, 3.3333333333333332e19},
                                {-8e18, 3.3333333333333332e19},
                                {-8e18, 91}},
                               1, 7);
        router.AutoSetRefRoute({{-7.7e18, 94},
                                {-1.0769999999999998e20, -2478616149057.7148},
                                {-1.0770000495723228e20, 1.9999999752138382e20},
                                {-1.0770000347006265e20, 1.4e20},
                                {1.9266666666666664e19, 1.4e20},
                                {1.9266666666666664e19, -4e19},
                                {-51, -4e19},
                                {-51, 20.25},
                                {-4e19, 20.25},
                                {-4e19, 1.5999999999999997e20},
                                {-7.7000039657858386e18, 1.5999999999999997e20},
                                {-7.7e18, 96},
                                {-7.7e18, 94}},
                               1, 13);
        router.AutoSetBoundingBox({{-5.4e18, 179}, {-5.4e18, 179}}, 1, 1, 2, 4e19);
        router.AutoSetBoundingBox({{9.2300000000000016e19, 2478616149247.7158},
                                   {9.2300000000000016e19, 2478616149251.7158},
                                   {-1.0769999999999998e20, -2478616149055.7148},
                                   {-1.0769999999999998e20, -2478616149059.7148}},
                                  1, 4, 1, 0);
        router.AutoSetBoundingBox({{-8e18, -3.3333333333333332e19},
                                   {-8e18, -3.3333333333333332e19},
                                   {-8e18, 3.3333333333333332e19},
                                   {-8e18, 3.3333333333333332e19},
                                   {-4.8e19, -3.3333333333333332e19},
                                   {-8e18, -3.3333333333333332e19},
                                   {3.2e19, 3.3333333333333332e19},
                                   {-8e18, 3.3333333333333332e19}},
                                  1, 4, 5, 4e19);
        router.AutoSetBoundingBox(
            {{-59, 55}, {-53, 55}, {-53, 61}, {-59, 61}, {-4e19, -4e19}, {4e19, -4e19}, {4e19, 4e19}, {-4e19, 4e19}}, 1,
            4, 5, 4e19);
        router.AutoSetExtremityBoxes(1, 1);
    });
    ASSERT_EQ(farOut.routed.status, Router::Computed);
    // Compared exactly and not within a tolerance: whatever rounding does to the corners, the
    // route has to begin and end at the very points it was given.
    EXPECT_EQ(farOut.routed.points.First(), start);
    EXPECT_EQ(farOut.routed.points.Last(), end);
    EXPECT_LT(farOut.candidatesAdded, kFarBelowTheCandidateBound);
}

TEST(Router, RefusesARouteThatRoundingPutsOutOfLine)
{
    // Climbing from far below, the route reaches its end's level only within the rounding of its start.
    const auto fromBelow = [](double depth) {
        return Scene{.start = {{-40, -depth}, kUp}, .end = {{0, -34}, kLeft}, .clearance = 1};
    };
    // Near 1e20 doubles lie 16384 apart and near 1e17 still 16. The climb from -1e17 to -34 is
    // 1e17 - 34, which rounds to 1e17 - 32, so a route that goes up by this length ends at -32 and
    // misses its end. Near 1e12 the spacing is about 0.0001 and the length is exact, which is why
    // the points can be compared with ==.
    EXPECT_EQ(fromBelow(1e20).Route().status, Router::NoFreeRoute);
    EXPECT_EQ(fromBelow(1e17).Route().status, Router::NoFreeRoute);
    EXPECT_EQ(fromBelow(1e12).Route().points, (Points{{-40, -1e12}, {-40, -34}, {0, -34}}));

    // Both ends are equally far out, so they share the same coarse spacing. The 4e5 between them
    // rounds to 24 steps of 16384, or 393216, and the end's level can be reached exactly. Distance
    // from the origin alone must not make a route fail.
    const Scene allFarOut{.start = {{-40, -1e20}, kUp}, .end = {{0, -1e20 + 4e5}, kLeft}, .clearance = 1};
    const Routed farOut = allFarOut.Route();
    ASSERT_EQ(farOut.status, Router::Computed);
    EXPECT_TRUE(IsAxisParallel(farOut.points)) << farOut.points;
}

} // namespace
