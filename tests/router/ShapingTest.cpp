/*
 * Feeds short point lists to the router's shaping calls, which need no computed route: parallel
 * offset, chamfer, arc corners and twisted pairs. The expected points are literals, or for arcs
 * are rebuilt from the circle, and are compared through Near. The offset, chamfer and arc refusals
 * start from a filled result, so an empty one afterwards shows that the call cleared it.
 */
#include "Scene.h"

#include <cmath>
#include <limits>

namespace {

const Points kElbow{{0, 0}, {10, 0}, {10, 10}};

TEST(RouterShaping, OffsetsToTheRightOfTravel)
{
    // Going towards +x the right side is y = -1, then going towards +y it is x = 11, so a
    // counter-clockwise closed outline grows. In the triangle the slanted side 3x + 4y = 12 moves
    // out to 3x + 4y = 17, which meets y = -1 at x = 7 and x = -1 at y = 5.
    const struct {
        Points points;
        int closed;
        double offset;
        Points expected;
    } cases[] = {
        {kElbow, 0, 1, {{0, -1}, {11, -1}, {11, 10}}},
        {kElbow, 0, -1, {{0, 1}, {9, 1}, {9, 10}}},
        {Box(0, 0, 10, 10), 1, 1, Box(-1, -1, 11, 11)},
        {{{0, 0}, {5, 0}, {10, 0}}, 0, 1, {{0, -1}, {5, -1}, {10, -1}}},
        {{{0, 0}, {4, 0}, {0, 3}}, 1, 1, {{-1, -1}, {7, -1}, {-1, 5}}},
        {{{3, 4}}, 1, 1, {{3, 4}}},
        {{}, 0, 1, {}},
    };
    for (const auto& [points, closed, offset, expected] : cases) {
        Points inPlace = points;
        // The same list is input and output, so the call must not read points it has already
        // overwritten.
        EXPECT_EQ(Router{}.AutoGetParallelRoute(inPlace, closed, offset, inPlace), S_OK);
        EXPECT_TRUE(Near(inPlace, expected));
    }
}

TEST(RouterShaping, RefusesAnOffsetThatIsNotFinite)
{
    for (const double offset :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")}) {
        Points result = kElbow;
        EXPECT_EQ(Router{}.AutoGetParallelRoute(kElbow, 0, offset, result), E_FAIL) << offset;
        EXPECT_TRUE(result.IsEmpty());
    }
}

TEST(RouterShaping, ChamfersCornersAtMostToMidSegment)
{
    // The distance runs from the corner squarely to the cut, so a distance of 1 takes sqrt(2) off
    // each leg of a right angle. A distance of 100 is held to 5, half of a leg of 10.
    const double cut = std::numbers::sqrt2;
    Router router;
    Points result;
    router.AutoChamferRoute({{0, 0}, {4, 0}, {10, 0}, {10, 10}}, 1, result);
    EXPECT_TRUE(Near(result, {{0, 0}, {10 - cut, 0}, {10, cut}, {10, 10}}));
    router.AutoChamferRoute(kElbow, 100, result);
    EXPECT_TRUE(Near(result, {{0, 0}, {5, 0}, {10, 5}, {10, 10}}));
    for (const auto& [points, distance] : {std::pair{Points{{1, 1}}, 1.0}, {kElbow, -1}, {kElbow, std::nan("")}}) {
        result = kElbow;
        EXPECT_EQ(router.AutoChamferRoute(points, distance, result), E_FAIL) << distance;
        EXPECT_TRUE(result.IsEmpty());
    }
}

TEST(RouterShaping, RoundsCornersWithChordsOfAnArc)
{
    // The tolerance of 0.01 bounds the gap between chord and arc: at radius 2, 7 chords would
    // leave 0.0126 and 8 leave 0.0096. The asked radius of 100 is held to 5, half a leg.
    for (const auto& [asked, radius, chords] : {std::tuple{2.0, 2.0, 8}, {100, 5, 13}}) {
        Points expected{{0, 0}};
        for (int chord = 0; chord <= chords; ++chord) {
            const double angle = ZemPIBY2 * chord / chords;
            expected.Append({10 - radius + radius * std::sin(angle), radius - radius * std::cos(angle)});
        }
        expected.Append({10, 10});

        Points result;
        EXPECT_EQ(Router{}.AutoCornerRoute(kElbow, asked, 0.01, result), S_OK);
        EXPECT_TRUE(Near(result, expected));
    }
}

TEST(RouterShaping, RefusesArcsThatCannotBeDrawn)
{
    for (const auto& [radius, tolerance] : {std::pair{2.0, 0.0}, {-1, 0.01}, {std::nan(""), 0.01}}) {
        Points result = kElbow;
        EXPECT_EQ(Router{}.AutoCornerRoute(kElbow, radius, tolerance, result), E_FAIL);
        EXPECT_TRUE(result.IsEmpty());
    }
    Points result;
    EXPECT_EQ(Router{}.AutoCornerRoute(kElbow, 2, 1e-300, result), S_OK);
}

TEST(RouterShaping, TwistsAPairOfRoutes)
{
    Router router;
    Points first, second;
    EXPECT_EQ(router.AutoGetTwistedRoutes({{0, 0}, {100, 0}}, 2, 30, 0, first, second), S_OK);
    EXPECT_TRUE(Near(first, {{0, -2}, {28, -2}, {32, 2}, {72, 2}, {76, -2}, {100, -2}}));
    EXPECT_TRUE(Near(second, {{0, 2}, {28, 2}, {32, -2}, {72, -2}, {76, 2}, {100, 2}}));

    // The first crossing moves back to fit before the corner on the inner side.
    EXPECT_EQ(router.AutoGetTwistedRoutes({{0, 0}, {23, 0}, {23, 77}}, 2, 20, 0, first, second), S_OK);
    // Centred on 20, the crossing would span 18 to 22, but the inner corner is at x = 21. It
    // therefore spans 17 to 21 and ends on that corner, which appears twice.
    EXPECT_TRUE(Near(first, {{0, -2}, {17, -2}, {21, 2}, {21, 2}, {21, 59}, {25, 63}, {25, 77}}));

    // No room is left for a second crossing.
    EXPECT_EQ(router.AutoGetTwistedRoutes({{0, 0}, {100, 0}}, 2, 3, 0, first, second), S_OK);
    EXPECT_TRUE(Near(first, {{0, -2}, {1, -2}, {5, 2}, {100, 2}}));
    EXPECT_TRUE(Near(second, {{0, 2}, {1, 2}, {5, -2}, {100, -2}}));
}

TEST(RouterShaping, RefusesTwistsThatDoNotFit)
{
    Points first, second;
    // A crossing is 4 long here. The last list has a first leg of 5, of which the inner side keeps
    // only 3.
    for (const Points& middle : {Points{}, {{1, 1}}, {{0, 0}, {3, 0}}, {{0, 0}, {5, 0}, {5, 50}}})
        EXPECT_EQ(Router{}.AutoGetTwistedRoutes(middle, 2, 3, 0, first, second), E_FAIL) << middle;
}

} // namespace
