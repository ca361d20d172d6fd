#include "Scene.h"

namespace {

struct Case {
    const char* name;
    Scene scene;
    Points expected;
};

void ExpectRoutes(std::initializer_list<Case> cases)
{
    for (const auto& [name, scene, expected] : cases) EXPECT_TRUE(Near(scene.Route().points, expected)) << name;
}

const Ray kOrigin{{0, 0}, kRight};
const Ray kFacing{{40, 20}, kLeft};

TEST(Router, JoinsFreeExtremitiesWithFewSegments)
{
    ExpectRoutes({
        {"straight", {kOrigin, {{10, 0}, kLeft}}, {{0, 0}, {10, 0}}},
        {"one corner", {kOrigin, {{5, 4}, kDown}}, {{0, 0}, {5, 0}, {5, 4}}},
        {"centred jog", {kOrigin, kFacing}, {{0, 0}, {20, 0}, {20, 20}, {40, 20}}},
        {"long directions", {{{0, 0}, {7, 0}}, {{40, 20}, {-3, 0}}}, {{0, 0}, {20, 0}, {20, 20}, {40, 20}}},
        {"U", {kOrigin, {{10, 20}, kRight}}, {{0, 0}, {12, 0}, {12, 20}, {10, 20}}},
        {"S", {kOrigin, {{-20, 30}, kLeft}}, {{0, 0}, {2, 0}, {2, 15}, {-22, 15}, {-22, 30}, {-20, 30}}},
    });
}

TEST(Router, GoesAroundBoxes)
{
    const Points wall = Box(40, -10, 60, 10);
    const Points aroundWall{{0, 0}, {20.5, 0}, {20.5, 11}, {79.5, 11}, {79.5, 0}, {100, 0}};
    const Points symbol = Box(0, 0, 10, 10);
    ExpectRoutes({
        {"counter-clockwise", {kOrigin, {{100, 0}, kLeft}, {wall}}, aroundWall},
        {"clockwise", {kOrigin, {{100, 0}, kLeft}, {Reversed(wall)}}, aroundWall},
        {"ports that face away",
         {{{0, 5}, kLeft}, {{60, 25}, kRight}, {symbol, Box(50, 20, 60, 30)}},
         {{0, 5}, {-2, 5}, {-2, 15}, {62, 15}, {62, 25}, {60, 25}}},
        {"two ports of one symbol",
         {{{10, 5}, kRight}, {{0, 5}, kLeft}, {symbol}},
         {{10, 5}, {12, 5}, {12, -1}, {-2, -1}, {-2, 5}, {0, 5}}},
    });
}

TEST(Router, FollowsHandlesAndAvoidsOtherRoutes)
{
    const auto jogAt = [](double x) { return Points{{0, 0}, {x, 0}, {x, 20}, {40, 20}}; };
    ExpectRoutes({
        {"handle", {.start = kOrigin, .end = kFacing, .handles = {{{7, 99}, kUp}}}, jogAt(7)},
        {"route alongside", {.start = kOrigin, .end = kFacing, .refRoutes = {{{20.5, -10}, {20.5, 30}}}}, jogAt(21.5)},
    });
}

TEST(Router, KeepsToTheGridAndMakesRoomForBundles)
{
    ExpectRoutes({
        {"grid",
         {.start = {{10, 12}, kLeft}, .end = {{3, 39}, kLeft}, .grid = 5},
         {{10, 12}, {1, 12}, {1, 39}, {3, 39}}},
        {"bundle",
         {.start = kOrigin, .end = {{-20, 30}, kLeft}, .modes = {kParallel}, .width = 2},
         {{0, 0}, {4, 0}, {4, 15}, {-24, 15}, {-24, 30}, {-20, 30}}},
    });
}

} // namespace
