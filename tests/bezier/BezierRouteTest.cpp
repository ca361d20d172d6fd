/*
 * Checks the smoothing of a route into a curve of quadratic arcs, its flattening into points
 * within a tolerance, and the projection of a point onto that curve. The corners of the route
 * steer the arcs, and neighbouring arcs join at the middle of the stretch between two corners.
 * `Smooth` and `Projection` wrap the two calls, and the last test plays one against the other.
 */
#include "ZemOrvBezierRoute.h"
#include "support/Geometry.h"

namespace {

const Points kCorner{{0, 0}, {10, 0}, {10, 10}};
const Points kStair{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 30}};

Points Smooth(const Points& route, double tolerance)
{
    // Starts with a stray point, so a call that appended to the curve instead of replacing it
    // would show.
    Points curve{{99, 99}};
    EXPECT_EQ(ZemOrvBezierRoute{}.AutoBezierRoute(route, tolerance, curve), S_OK);
    return curve;
}

// Members are initialised in order of declaration, so `point` and `tangent` hold (-1, -1) before
// the call in `result` writes to them. With `result` declared first, these defaults would
// overwrite its output.
struct Projection {
    Point point{-1, -1};
    Vector tangent{-1, -1};
    HRESULT result;

    Projection(const Point& from, const Points& route, int segment)
        : result{ZemOrvBezierRoute{}.AutoProjectPointOnBezierRoute(from, route, segment, point, tangent)}
    {
    }
};

TEST(BezierRoute, FlattensACornerIntoEqualSteps)
{
    const Points curve = Smooth(kCorner, 0.02);
    ASSERT_EQ(curve.Size(), 13);
    EXPECT_EQ(curve.First(), kCorner.First());
    // Twelve equal steps give 13 points. The second lies at t = 1/12: x = 10(2t(1-t) + t²) =
    // 230/144 and y = 10t² = 10/144. The seventh lies at t = 1/2.
    EXPECT_TRUE(Near(curve[2], Point{230 / 144.0, 10 / 144.0}));
    EXPECT_TRUE(Near(curve[7], Point{7.5, 2.5}));
    EXPECT_EQ(curve.Last(), kCorner.Last());
}

TEST(BezierRoute, DrawsFlatAndDegenerateArcsAsChords)
{
    EXPECT_EQ(Smooth(kCorner, 1), (Points{{0, 0}, {10, 10}}));
    EXPECT_EQ(Smooth(kCorner, 0), (Points{{0, 0}, {10, 10}}));
    EXPECT_EQ(Smooth({{0, 0}, {5, 0}, {10, 0}}, 0.02), (Points{{0, 0}, {10, 0}}));
    EXPECT_EQ(Smooth({{0, 0}, {0, 0}, {10, 0}}, 0.02), (Points{{0, 0}, {10, 0}}));
    EXPECT_EQ(Smooth({{1, 2}, {3, 4}}, 0.02), (Points{{1, 2}, {3, 4}}));
    EXPECT_EQ(Smooth(kStair, 100), (Points{{0, 0}, {10, 5}, {15, 10}, {20, 30}})) << "arcs join at the middles";
    // A tiny tolerance must not make the number of steps grow without bound.
    EXPECT_LT(Smooth(kCorner, 1e-17).Size(), 200'000);
}

TEST(BezierRoute, RefusesRoutesAndSegmentsThatDoNotExist)
{
    Points curve{{1, 1}};
    EXPECT_EQ(ZemOrvBezierRoute{}.AutoBezierRoute({{0, 0}}, 0.02, curve), E_FAIL);
    EXPECT_TRUE(curve.IsEmpty());

    // Segments count from one, and the five points of the stair make four of them, so 0 and 5 lie
    // just outside. A refusal leaves both outputs untouched.
    for (const Projection& refused : {Projection{{}, {{0, 0}}, 1}, {{}, kStair, 0}, {{}, kStair, 5}}) {
        EXPECT_EQ(refused.result, E_FAIL);
        EXPECT_EQ(refused.point, Point(-1, -1));
        EXPECT_EQ(refused.tangent, Vector(-1, -1));
    }
}

TEST(BezierRoute, ProjectsOntoTheCurve)
{
    // In the first case the nearest point lies at t = 0.273, where the direction (1-t, t) has the
    // unit vector (0.94, 0.35). Points beyond an end land on that end, and a route without any
    // length has a zero tangent.
    const struct {
        Points route;
        int segment;
        Point from, point;
        Vector tangent;
    } cases[] = {
        {kCorner, 1, {5, 0}, {4.72, 0.75}, {0.94, 0.35}},
        {kCorner, 2, {10, 5}, {9.25, 5.28}, {0.35, 0.94}},
        {kCorner, 1, {0, 0}, {0, 0}, {1, 0}},
        {kCorner, 2, {10, 14}, {10, 10}, {0, 1}},
        {{{0, 0}, {0, 8}}, 1, {3, 5}, {0, 5}, {0, 1}},
        {{{0, 0}, {0, 8}}, 1, {3, 9}, {0, 8}, {0, 1}},
        {{{0, 0}, {0, 0}, {0, 8}}, 1, {0, 0}, {0, 0}, {0, 1}},
        {{{2, 2}, {2, 2}, {2, 2}}, 2, {5, 5}, {2, 2}, {0, 0}},
    };
    for (const auto& [route, segment, from, point, tangent] : cases) {
        const Projection actual{from, route, segment};
        EXPECT_EQ(actual.result, S_OK);
        EXPECT_TRUE(Near(actual.point, point, 0.01)) << from << " on " << route;
        EXPECT_TRUE(Near(actual.tangent, tangent, 0.01)) << from << " on " << route;
    }
}

TEST(BezierRoute, APointBeyondAStraightRouteLandsExactlyOnItsEnd)
{
    // Recomputing the end from the direction would give (1.9999999999999998, 5).
    const Points route{{0, 0}, {2, 5}};
    EXPECT_EQ(Projection({3, 9}, route, 1).point, route.Last());
    EXPECT_EQ(Projection({-1, -4}, route, 1).point, route.First());
}

TEST(BezierRoute, ProjectionIsTheNearestPointOfTheFlattenedCurve)
{
    const Points curve = Smooth(kStair, 1e-5);
    for (int segment = 1; segment < kStair.Size(); ++segment)
        for (const double share : {0.2, 0.45, 0.55, 0.8}) {
            // The shares 0.45 and 0.55 lie on either side of the middle, where two arcs join on
            // the inner segments.
            const Point from = kStair[segment] + (kStair[segment + 1] - kStair[segment]) * share;
            const Point nearest = std::ranges::min(curve, {}, [&](const Point& p) { return p.DistanceTo(from); });
            EXPECT_TRUE(Near(Projection(from, kStair, segment).point, nearest, 0.05)) << from;
        }
}

} // namespace
