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
    router.AutoSetBoundingBox(Router::Erased, Box(40, -10, 60, 10), 1);
    EXPECT_TRUE(Near(Compute(router).points, kStraightRoute));
}

TEST(RouterInputs, RefusesSlicesOutsideTheirList)
{
    constexpr int kHuge = std::numeric_limits<int>::max();
    const Points wall = Box(40, 0, 60, 10);
    Router router = kStraight.MakeRouter();
    for (const auto& [first, count] : {std::pair{0, 4}, {2, 4}, {5, 1}, {2, kHuge}, {kHuge, kHuge}}) {
        EXPECT_EQ(router.AutoSetRefRoute(wall, first, count), E_FAIL);
        EXPECT_EQ(router.AutoSetBoundingBox(wall, first, count, 1, 1), E_FAIL);
    }
    EXPECT_EQ(router.AutoSetBoundingBox(wall, 1, 4, 2, 1), E_FAIL);
    EXPECT_EQ(router.AutoSetBoundingBox(wall, 1, 0, 1, 1), E_FAIL);
    EXPECT_EQ(router.AutoSetBoundingBox(Router::OuterLoop, {}, 1), E_FAIL);
    EXPECT_EQ(router.AutoSetRefRoute(wall, 1, 0), S_OK);
    EXPECT_EQ(router.AutoSetExtremityBoxes(1, -3), S_OK);
    EXPECT_TRUE(Near(Compute(router).points, kStraightRoute));
}

TEST(RouterInputs, DropsHandlesThatHaveNoDirection)
{
    Router router;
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
    router.AutoSetGrid(-1);
    EXPECT_DOUBLE_EQ(ClearanceOf(router, 2), 5);

    router.AutoSetExtremityBoxes(1, 0);
    Compute(router);
    EXPECT_NEAR(ClearanceOf(router, 1), 6 + 5, kNear);
    EXPECT_EQ(ClearanceOf(router, 3), 0);
}

TEST(RouterResults, HandsOutOnlyRoutesThatExist)
{
    Router router = kStraight.MakeRouter();
    Routed routed = Compute(router);
    Router copy;
    copy = router;

    Points points;
    EXPECT_EQ(copy.AutoGetRoute(routed.route, 1, points), S_OK);
    EXPECT_EQ(copy.AutoGetRoute(routed.route + 1, 0, points), E_FAIL);
    EXPECT_TRUE(Near(points, {{0, -1}, {100, -1}}));
    EXPECT_EQ(router.AutoComputeRoute(routed.route, routed.status), E_FAIL);
}

} // namespace
