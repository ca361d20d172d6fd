/*
 * Feeds a router boxes, routes, handles and lengths, both usable and not, and judges it by the
 * returned HRESULT and by the route it then computes. Most tests start from a scene whose route is
 * the straight line from (0, 0) to (100, 0), so an input that takes effect shows as a bend, and
 * one that is refused or ignored leaves the line as it was.
 */
#include "Scene.h"

namespace {

const Scene kStraight{{{0, 0}, kRight}, {{100, 0}, kLeft}};
const Points kStraightRoute{{0, 0}, {100, 0}};

double ClearanceOf(Router& router, int extremity)
{
    double clearance = -1;
    EXPECT_EQ(router.AutoGetClearance(extremity, clearance), S_OK);
    return clearance;
}

/// How far the route from `kStraight` strays from its line.
double Excursion(Router router)
{
    // The line lies on y = 0, so the largest |y| is the distance strayed. A route without points
    // gives 0 as well.
    double excursion = 0;
    for (const Point& point : Compute(router).points) excursion = std::max(excursion, std::abs(point.y));
    return excursion;
}

TEST(RouterInputs, WidensBoxesAsEachFormAsks)
{
    Router byWidth = kStraight.MakeRouter();
    byWidth.AutoSetBoundingBox(Router::OuterLoop, Box(40, -10, 60, 10), 0.5);
    EXPECT_DOUBLE_EQ(Excursion(byWidth), 11);

    Points contours = Box(40, -10, 60, 10);
    // Points 1 to 4 are now the box that reaches 10 from the line, and points 5 to 8 the same box
    // widened by 3. Naming point 5 sends the route around the wider one, at 13, while 0 in its
    // place leaves it at the bare contour, at 10.
    contours.AppendAll(Box(37, -13, 63, 13));
    Router asGiven = kStraight.MakeRouter();
    Router bare = asGiven;
    EXPECT_EQ(asGiven.AutoSetBoundingBox(contours, 1, 4, 5, 3), S_OK);
    EXPECT_EQ(bare.AutoSetBoundingBox(contours, 1, 4, 0, 0), S_OK);
    EXPECT_DOUBLE_EQ(Excursion(asGiven), 13);
    EXPECT_DOUBLE_EQ(Excursion(bare), 10);
}

TEST(RouterInputs, AnInnerLoopFencesTheRouteIn)
{
    Router router = kStraight.MakeRouter();
    router.AutoSetBoundingBox(Router::InnerLoop, Box(-20, -20, 120, 20), 1);
    // This box lies right across the line, yet the route is expected to stay straight, so an
    // erased box must not act as an obstacle.
    router.AutoSetBoundingBox(Router::Erased, Box(40, -10, 60, 10), 1);
    EXPECT_TRUE(Near(Compute(router).points, kStraightRoute));
}

TEST(RouterInputs, RefusesSlicesOutsideTheirList)
{
    constexpr int kHuge = std::numeric_limits<int>::max();
    const Points wall = Box(40, 0, 60, 10);
    Router router = kStraight.MakeRouter();
    // Positions count from 1 and the wall has 4 points. The slices start before the first point,
    // end at point 5, start at point 5, or have a first and count whose sum overflows an int, so a
    // bounds check must not simply add the two.
    for (const auto& [first, count] : {std::pair{0, 4}, {2, 4}, {5, 1}, {2, kHuge}, {kHuge, kHuge}}) {
        EXPECT_EQ(router.AutoSetRefRoute(wall, first, count), E_FAIL);
        EXPECT_EQ(router.AutoSetBoundingBox(wall, first, count, 1, 1), E_FAIL);
    }
    EXPECT_EQ(router.AutoSetBoundingBox(wall, 1, 4, 2, 1), E_FAIL);
    EXPECT_EQ(router.AutoSetBoundingBox(wall, 1, 0, 1, 1), E_FAIL);
    EXPECT_EQ(router.AutoSetBoundingBox(Router::OuterLoop, {}, 1), E_FAIL);
    // An empty slice is accepted for a route to avoid, though the same count is refused for a box
    // above.
    EXPECT_EQ(router.AutoSetRefRoute(wall, 1, 0), S_OK);
    EXPECT_EQ(router.AutoSetExtremityBoxes(1, -3), S_OK);
    EXPECT_TRUE(Near(Compute(router).points, kStraightRoute));
}

TEST(RouterInputs, DropsHandlesThatHaveNoDirection)
{
    Router router;
    // There are two handles but one direction, so (30, 50) is dropped. The route turns up at (7,
    // 0), runs to y = 20 and never goes near y = 50.
    router.AutoSetInputParameters({0, 0}, kRight, {40, 20}, kLeft, {{7, 0}, {30, 50}}, {kUp}, 2, 2, 1);
    EXPECT_TRUE(Near(Compute(router).points, {{0, 0}, {7, 0}, {7, 20}, {40, 20}}));
}

TEST(RouterInputs, ReportsTheStubLengthsItUses)
{
    Scene scene = kStraight;
    scene.boxes = {Box(-10, -5, 6, 5)};
    scene.modes = {kParallel};
    Router router = scene.MakeRouter();
    EXPECT_DOUBLE_EQ(ClearanceOf(router, 1), 3);

    router.AutoSetGrid(5);
    // A negative step is expected to leave the step of 5 in force.
    router.AutoSetGrid(-1);
    EXPECT_DOUBLE_EQ(ClearanceOf(router, 2), 5);

    router.AutoSetExtremityBoxes(1, 0);
    Compute(router);
    // The start is now tied to the first box, whose right side is 6 away, so the stub covers those
    // 6 and then the 5 of the grid.
    EXPECT_NEAR(ClearanceOf(router, 1), 6 + 5, kNear);
    EXPECT_EQ(ClearanceOf(router, 3), 0);
}

TEST(RouterInputs, RefusesExtremitiesAndLengthsThatCannotBeRouted)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double kNan = std::nan("");
    // Each case is the straight scene plus one valid handle, with a single change. The handle is
    // there for the cases that spoil handles[0].
    const auto with = [](auto change) {
        Scene scene = kStraight;
        scene.handles = {{{59, -51}, kDown}};
        change(scene);
        return scene;
    };
    // Some values are finite but still refused: 1e200 squared would be 1e400, beyond the largest
    // double of about 1.8e308, so a test for finite numbers alone would let them through.
    const struct {
        const char* name;
        Scene inputs;
    } cases[] = {
        {"a negative clearance", with([](Scene& scene) { scene.clearance = -1; })},
        {"a clearance far below zero", with([](Scene& scene) { scene.clearance = -1e17; })},
        {"a negative width", with([](Scene& scene) { scene.width = -0.5; })},
        {"a clearance that is not a number", with([&](Scene& scene) { scene.clearance = kNan; })},
        {"an infinite width", with([&](Scene& scene) { scene.width = kInfinity; })},
        {"a width whose square overflows", with([](Scene& scene) { scene.width = 1e200; })},
        {"an end at minus infinity", with([&](Scene& scene) { scene.end.point.y = -kInfinity; })},
        {"a start that is not a number", with([&](Scene& scene) { scene.start.point.x = kNan; })},
        {"a start too far out to square", with([](Scene& scene) { scene.start.point.x = -1.7976931348623157e308; })},
        {"a handle too far out to square", with([](Scene& scene) { scene.handles[0].point.y = 1e200; })},
        {"an infinite direction", with([&](Scene& scene) {
             scene.start.direction = {kInfinity, 0};
         })},
        {"a direction that is not a number", with([&](Scene& scene) { scene.end.direction.y = kNan; })},
        {"an infinite handle", with([&](Scene& scene) { scene.handles[0].point.x = kInfinity; })},
        {"a handle direction that is not a number", with([&](Scene& scene) { scene.handles[0].direction.x = kNan; })},
    };
    for (const auto& [name, inputs] : cases) {
        // The router already holds good inputs, and a refused call must keep them whole. If even
        // the handle at (59, -51) were taken over, the route would no longer be the straight one.
        Router router = kStraight.MakeRouter();
        EXPECT_EQ(inputs.SetInputs(router), E_FAIL) << name;
        EXPECT_TRUE(Near(Compute(router).points, kStraightRoute)) << name;
    }

    Router bare;
    EXPECT_EQ(with([](Scene& scene) { scene.clearance = scene.width = 0; }).SetInputs(bare), S_OK);
}

TEST(RouterResults, HandsOutOnlyRoutesThatExist)
{
    Router router = kStraight.MakeRouter();
    Routed routed = Compute(router);
    Router copy;
    // Assigned rather than constructed from the router, so this covers copy assignment, which must
    // carry the computed routes along.
    copy = router;

    Points points;
    EXPECT_EQ(copy.AutoGetRoute(routed.route, 1, points), S_OK);
    EXPECT_EQ(copy.AutoGetRoute(routed.route + 1, 0, points), E_FAIL);
    // An offset that is not finite moves the points nowhere.
    for (const double offset : {std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(copy.AutoGetRoute(routed.route, offset, points), E_FAIL) << offset;
    // These are still the points of the first call, with the offset of 1 to the right of the
    // direction of travel, so the failed calls have not touched the output.
    EXPECT_TRUE(Near(points, {{0, -1}, {100, -1}}));
    EXPECT_EQ(router.AutoComputeRoute(routed.route, routed.status), E_FAIL);
}

} // namespace
