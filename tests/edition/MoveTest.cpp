/*
 * Moves elements on a small sheet and builds the transformations that drive such moves. The
 * MoveTest fixture starts from two squares joined by a route, so expected coordinates can be read
 * against A about (0, 0), B about (40, 0) and a straight route from (5, 0) to (35, 0). A test
 * applies an edit, then compares the points read back and the Ids and diagnostics of the Outcome,
 * which run in parallel. Edits build on one another within a test; cases that must not do so work
 * on copies of the editor. The last two tests need no sheet and compute transformations on a fresh
 * editor.
 */
#include "Fixture.h"

#include <limits>

namespace {

// Values of the mode argument of EditComputeTransformation. Of the others used below, 0
// translates, 3 mirrors along the second axis and 5 gives the identity.
constexpr int kRotation = 1;
constexpr int kReverseX = 2;
constexpr int kScaling = 4;

class MoveTest : public testing::Test {
protected:
    MoveTest() { editor.AddBaseSheet(); }

    // Drops the result code. A refused computation leaves the transformation as constructed, which
    // moves nothing, so a test has to pass numbers that the mode accepts.
    Transformation About(const Point& origin, int mode, double value = 0)
    {
        Transformation transformation;
        editor.EditComputeTransformation(origin, kX, kY, mode, value, {}, transformation);
        return transformation;
    }

    Editor editor;
};

TEST_F(MoveTest, ARouteFollowsItsSymbolAndKeepsAJogThatWasMoved)
{
    const Outcome outcome = editor.Move({kB}, Shift(0, 10));
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.impacted, (Ids{kB, kRoute}));
    EXPECT_EQ(outcome.diagnostics, (Ids{0, 0}));
    EXPECT_TRUE(Near(editor.PointsOf(kB), {{35, 5}, {45, 5}, {45, 15}, {35, 15}}));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {20, 0}, {20, 10}, {35, 10}}));

    // The jog starts halfway between the ports, at x = (5 + 35) / 2 = 20, and this shift takes it
    // to 23. When B then carries its port to (55, 15), a fresh jog would come at 30, so 23 shows
    // that the position was kept.
    EXPECT_EQ(editor.MoveSegments(kRoute, {2}, Shift(3, 0)).impacted, Ids{kRoute});
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {23, 0}, {23, 10}, {35, 10}}));

    editor.Move({kB}, Shift(20, 5));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {23, 0}, {23, 15}, {55, 15}}));
}

TEST_F(MoveTest, AJogIsForgottenWhenItWouldHaveToRunTheOtherWay)
{
    editor.Move({kB}, Shift(0, 10));
    editor.MoveSegments(kRoute, {2}, Shift(3, 0));
    // The port of B goes from (35, 10) to (35, -10), so the jog has to run down instead of up. Its
    // kept x of 23 is dropped and the halfway 20 comes back.
    editor.Move({kB}, Shift(0, -20));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {20, 0}, {20, -10}, {35, -10}}));
}

TEST_F(MoveTest, AJogIsForgottenWhenTheRouteWouldHaveToTurnBackAfterIt)
{
    editor.Move({kB}, Shift(0, 10));
    // The port of B lands at (-5, 30) and still faces left, while that of A faces right. The route
    // therefore leaves each port by 2, to x = 7 and x = -7, and crosses over at the halfway height
    // of 15.
    editor.Move({kB}, Shift(-40, 20));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {7, 0}, {7, 15}, {-7, 15}, {-7, 30}, {-5, 30}}));
}

TEST_F(MoveTest, EachEditReportsOnlyItsOwnChanges)
{
    // This port lies at (0, 10 - 5) = (0, 5), exactly on the top port of A. Linking the two
    // displaces nothing, so the report has to be empty even right after a move that reported B and
    // its route.
    const int portOfC = editor.AddPort(editor.AddSymbol({0, 10}), {0, -5}, -kY);
    const int topOfA = editor.AddPort(kA, {0, 5}, kY);
    for (const double shift : {10, -10}) {
        EXPECT_EQ(editor.Move({kB}, Shift(0, shift)).impacted, (Ids{kB, kRoute}));
        EXPECT_EQ(editor.Link(topOfA, portOfC).impacted, Ids{});
        EXPECT_EQ(editor.Move({kRoute}, {}).impacted, Ids{});
    }
}

TEST_F(MoveTest, WhatDoesNotChangeIsNotReported)
{
    EXPECT_TRUE(editor.Move({}, Shift(1, 1)).impacted.IsEmpty());
    EXPECT_TRUE(editor.Move({kA, kB}, {}).impacted.IsEmpty());
    EXPECT_TRUE(editor.MoveSegments(kRoute, {1}, Shift(0, 5)).impacted.IsEmpty()) << "both its ports hold the route";
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {35, 0}}));
}

TEST_F(MoveTest, ARouteGoesRoundASymbolThatTurnsOrIsMirrored)
{
    for (const Transformation& reversal : {About({40, 0}, kRotation, ZemPI), About({40, 0}, kReverseX)}) {
        Editor copy = editor;
        EXPECT_EQ(copy.Move({kB}, reversal).DiagnosticOf(kRoute), 0);
        // The way round also has to last through a further move that displaces nothing.
        copy.Move({kB}, {});

        const Points route = copy.PointsOf(kRoute);
        const Points contour = copy.PointsOf(kB);
        // A mirror reverses the sense of a contour, so a positive cross product shows that the
        // points were put back in counter-clockwise order.
        EXPECT_GT(Cross(contour[2] - contour[1], contour[3] - contour[2]), 0);
        EXPECT_TRUE(IsAxisParallel(route));
        // The port of B is now on the far side. Points count from 1, so Size() - 1 is the last
        // corner, which must lie to the right of the port; the corner before it must be 6 above or
        // below, which is 1 beyond the half size of 5.
        EXPECT_TRUE(Near(route.Last(), {45, 0}));
        EXPECT_GT(route[route.Size() - 1].x, 45);
        EXPECT_GE(std::abs(route[route.Size() - 2].y), 6 - kNear);
    }
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {35, 0}})) << "a copy has its own tables";
}

TEST_F(MoveTest, APortMovesInTheFrameOfItsSymbol)
{
    editor.Move({kB}, About({40, 0}, kRotation, ZemPIBY2));
    // The quarter turn carried the port from (35, 0) to (40, -5). The shift (0, 3) is read along
    // the turned axes of B, where it becomes (-3, 0), so the port ends at (37, -5) and not at (40,
    // -2).
    EXPECT_EQ(editor.Move({kPortOfB}, Shift(0, 3)).impacted, (Ids{kPortOfB, kRoute}));
    EXPECT_TRUE(Near(editor.AnchorOf(kPortOfB), {37, -5}));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute).Last(), {37, -5}));
}

TEST_F(MoveTest, APortMovesOnlyWithASymbolThatMovesAnyway)
{
    // With its symbol, selected before or after it, the port of A moves once.
    for (const Ids& selection : {Ids{kPortOfA, kA}, Ids{kA, kPortOfA}}) {
        Editor copy = editor;
        EXPECT_EQ(copy.Move(selection, Shift(30, 25)).impacted, (Ids{kA, kRoute}));
        // Shifted twice, the port would be at (65, 50).
        EXPECT_TRUE(Near(copy.AnchorOf(kPortOfA), {35, 25}));
        EXPECT_TRUE(Near(copy.PointsOf(kRoute).First(), {35, 25}));
    }

    // B follows A by its port, which the link holds where it is.
    editor.Link(kPortOfA, kPortOfB);
    EXPECT_FALSE(editor.Move({kPortOfB}, Shift(30, 25)).impacted.Contains(kB));
    // Both positions come from the link alone: it brought the port of B onto (5, 0), which puts
    // the anchor 5 further right.
    EXPECT_TRUE(Near(Points{editor.AnchorOf(kB), editor.AnchorOf(kPortOfB)}, {{10, 0}, {5, 0}}));
}

TEST_F(MoveTest, APortContourStaysCounterClockwiseOnAMirroredSymbol)
{
    int port = 0;
    // On the sheet the contour reads (41, 5), (43, 5), (41, 6). The mirror maps x to 80 - x, which
    // would make that order clockwise, so the points come back last to first.
    ASSERT_EQ(editor.EditAddPort(kB, {{0, 0}, {2, 0}, {0, 1}}, {1, 5}, kX, kY, {}, kY, 0, port), S_OK);
    editor.Move({kB}, About({40, 0}, kReverseX));
    EXPECT_TRUE(Near(editor.PointsOf(port), {{39, 6}, {37, 5}, {39, 5}}));
}

TEST_F(MoveTest, ARouteThatTurnsBackOnItselfIsDiagnosed)
{
    const int route = editor.AddRoute({{0, 30}, {10, 35}, {20, 30}});
    editor.UseExplicitMode();
    Outcome outcome;
    int error = 0;
    // At height 41 the segments run along (10, 11) and (10, -11), whose dot product is 100 - 121 =
    // -21: the corner turns by more than a right angle. At 39 it is 100 - 81 = 19, and the route
    // is accepted.
    for (const auto& [height, diagnostic] : {std::pair{41.0, 5}, std::pair{39.0, 0}}) {
        editor.EditApplySlidePoint(route, 2, {10, height}, outcome.impacted, outcome.diagnostics, error);
        EXPECT_EQ(outcome.DiagnosticOf(route), diagnostic);
    }
}

TEST_F(MoveTest, AFreeEndMovesOnlyWhenItIsSelected)
{
    const int route = editor.AddRoute({{0, 30}, {20, 30}});
    editor.EditAddSelectedPoints(route, {2});
    // The free end that is not selected stays at (0, 30), so the route needs a jog, which comes
    // halfway at x = 10.
    editor.MoveSelection(Shift(0, 8));
    EXPECT_TRUE(Near(editor.PointsOf(route), {{0, 30}, {10, 30}, {10, 38}, {20, 38}}));
}

TEST_F(MoveTest, ScalingTheWholeViewSpreadsTheSymbolsAndKeepsTheirSize)
{
    // The anchor of B goes from 40 to 80 while its half size stays 5, hence 75 to 85. A has its
    // anchor at the origin of the scaling, so it does not change and is not reported.
    EXPECT_EQ(editor.Move({kWholeView}, About({0, 0}, kScaling, 2)).impacted, (Ids{kB, kRoute}));
    EXPECT_TRUE(Near(editor.PointsOf(kB), {{75, -5}, {85, -5}, {85, 5}, {75, 5}}));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {75, 0}}));
}

TEST_F(MoveTest, RefusesWhatWouldDestroyTheSheet)
{
    // The dump is compared as a whole, so a refused move may not leave part of its work behind.
    const std::string before = editor.Dump();
    EXPECT_EQ(editor.Move({kWholeView}, About({0, 0}, kScaling, 0)).result, E_FAIL);
    EXPECT_EQ(editor.Move({kB}, Shift(kNaN, 0)).result, E_FAIL);
    EXPECT_EQ(editor.Dump(), before);

    // A scaling that is within reach itself, but that would carry what it moves past it.
    const Transformation huge = About({0, 0}, kScaling, 1e150);
    for (const int id : {kWholeView, kB, kPortOfB, kRoute}) EXPECT_EQ(editor.Move({id}, huge).result, E_FAIL) << id;
    EXPECT_EQ(editor.Dump(), before);
    EXPECT_EQ(editor.Move({kA}, huge).result, S_OK) << "its anchor stays at the origin, and its size within reach";
    // The whole view moves each symbol once, to within reach.
    EXPECT_EQ(editor.Move({kWholeView}, Shift(0.9e150, 0)).result, S_OK);
    // Next to 0.9e150 the former x of 35 is lost in the precision of a double, so the sum is
    // 0.9e150 itself.
    EXPECT_TRUE(Near(editor.PointsOf(kB).First(), {0.9e150, -5}));
}

TEST_F(MoveTest, ARouteWithoutPointsIsComputedByTheNextMove)
{
    const int between = editor.AddRoute({}, editor.AddPort(kA, {5, 3}, kX), editor.AddPort(kB, {-5, 3}, -kX));
    const int withOneEnd = editor.AddRoute({}, kPortOfA);
    const int toUnsetPort = editor.AddRoute({}, kPortOfA, editor.AddPort(kB, {0, 5}, {0, 0}));
    EXPECT_TRUE(editor.PointsOf(between).IsEmpty());

    // Nothing is selected and nothing moves, yet routes that have no points so far are computed.
    // Diagnostic 2 goes to the two that lack something at an end: a second port, or a direction
    // other than (0, 0) to leave the port by.
    const Outcome outcome = editor.Move({}, {});
    EXPECT_EQ(outcome.impacted, (Ids{between, withOneEnd, toUnsetPort}));
    EXPECT_EQ(outcome.diagnostics, (Ids{0, 2, 2}));
    EXPECT_TRUE(Near(editor.PointsOf(between), {{5, 3}, {35, 3}}));
}

TEST_F(MoveTest, AFreeEndWithoutASegmentFailsItsRouteAndABareSymbolStillMoves)
{
    const int dot = editor.AddRoute({{0, 30}});
    int bare = 0;
    ASSERT_EQ(editor.EditAddSymbol(0, {}, 1, {20, 0}, kX, kY, bare), S_OK);

    // The dot has a single point and no segment to follow its free end, hence 2. That failure does
    // not hold back the symbol in the same selection, which has no contour and shows its move by
    // its anchor.
    const Outcome outcome = editor.Move({dot, bare}, Shift(0, 3));
    EXPECT_EQ(outcome.impacted, (Ids{dot, bare}));
    EXPECT_EQ(outcome.diagnostics, (Ids{2, 0}));
    EXPECT_TRUE(Near(editor.AnchorOf(bare), {20, 3}));
}

TEST_F(MoveTest, OnlyTheFirstRouteNearTheFormerPlaceIsComputedAgain)
{
    const int obstacle = editor.AddSymbol({20, 40});
    const Points detour{{0, 40}, {12, 40}, {12, 48}, {28, 48}, {28, 40}, {40, 40}};
    const int first = editor.AddRoute(detour);
    const int second = editor.AddRoute(detour);

    // Once the square has gone up by 50, neither route needs its detour along y = 48 any more, but
    // just the one added first is straightened.
    EXPECT_EQ(editor.Move({obstacle}, Shift(0, 50)).impacted, (Ids{obstacle, first}));
    EXPECT_TRUE(Near(editor.PointsOf(first), {{0, 40}, {40, 40}}));
    EXPECT_TRUE(Near(editor.PointsOf(second), detour));
}

TEST(Transformations, AreBuiltAboutAnOrigin)
{
    // The point (13, 25) lies (3, 5) from the origin. A quarter turn makes that (-5, 3), so (5,
    // 23), and the translation gives (105, 23). The axis (2, 2) is not of unit length and still
    // mirrors (3, 5) to (-5, -3). Modes 4 and 5 leave the translation out.
    const struct {
        int mode;
        double value;
        Vector xAxis;
        Point image;
    } cases[] = {
        {0, 9, kX, {113, 25}},     {1, ZemPIBY2, kX, {105, 23}}, {2, 0, kX, {107, 25}}, {3, 0, kX, {113, 15}},
        {2, 0, {2, 2}, {105, 17}}, {4, 2, kX, {16, 30}},         {5, 2, kX, {13, 25}},
    };
    for (const auto& [mode, value, xAxis, image] : cases) {
        // Starts as a shift so that an output left untouched would show: it would give (20, 32).
        Transformation built = Shift(7, 7);
        EXPECT_EQ(Editor{}.EditComputeTransformation({10, 20}, xAxis, LeftNormal(xAxis), mode, value, {100, 0}, built),
                  S_OK);
        EXPECT_TRUE(Near(built * Point{13, 25}, image)) << "mode " << mode;
    }
}

TEST(Transformations, RefuseNumbersThatTheirModeReadsAndCannotMove)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        int mode;
        double value;
        Point origin;
        Vector xAxis;
        Vector translation;
    } cases[] = {
        {0, 0, {}, kX, {kNaN, 0}},  {0, 0, {}, kX, {0, 1e200}},     {1, kNaN, {}, kX, {}},
        {1, kInfinity, {}, kX, {}}, {1, 1, {kInfinity, 0}, kX, {}}, {2, 0, {}, {kNaN, 0}, {}},
        {4, kInfinity, {}, kX, {}}, {4, 1e200, {}, kX, {}},
    };
    for (const auto& [mode, value, origin, xAxis, translation] : cases) {
        const Transformation before = Shift(7, 7);
        Transformation built = before;
        EXPECT_EQ(Editor{}.EditComputeTransformation(origin, xAxis, kY, mode, value, translation, built), E_FAIL)
            << "mode " << mode;
        // A refused call must keep its output as it was, so the point still maps to (20, 32).
        EXPECT_TRUE(Near(built * Point{13, 25}, before * Point{13, 25})) << "mode " << mode;
    }
    // A translation reads neither the origin nor the value.
    Transformation built;
    EXPECT_EQ(Editor{}.EditComputeTransformation({kNaN, 0}, kX, kY, 0, kNaN, {3, 4}, built), S_OK);
    EXPECT_TRUE(Near(built * Point{13, 25}, {16, 29}));
}

} // namespace
