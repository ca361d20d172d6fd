/*
 * Checks what a route avoids, what becomes of it when no way is left, and where its corners may
 * lie. Each test starts from the base sheet, whose route runs along y = 0 from (5, 0) to (35, 0),
 * and several put a square about (20, 0) in its way. An obstacle that is added shows its effect
 * after the next Move or CheckSchema, so one of these comes before the points are read. A
 * collision mode takes effect as given when it is set in explicit mode, which is why
 * UseExplicitMode comes first where avoidance is expected.
 */
#include "Fixture.h"

#include "ZemMathBox2D.h"

namespace {

/// Whether an axis-parallel route stays out of a square grown by its clearance of 1.
testing::AssertionResult GoesRound(const Points& route, const Point& center, double half = 5)
{
    // Less kNear, so that a route running exactly 6 from the centre of a square of half size 5
    // passes.
    const ZemMathBox2D keepOut = ZemMathBox2D{center, center}.Grown(half + 1 - kNear);
    for (int segment = 1; segment < route.Size(); ++segment)
        if (ZemMathBox2D::Around(route[segment], route[segment + 1]).Overlaps(keepOut))
            return testing::AssertionFailure() << route << " runs into the square at " << center;
    // A route in error hands out no points and would get through the loop without a check, so
    // fewer than two points count as a failure.
    return route.Size() < 2 ? testing::AssertionFailure() << "no route" : IsAxisParallel(route);
}

class ObstacleTest : public testing::Test {
protected:
    ObstacleTest() { editor.AddBaseSheet(); }

    /// Walls in the place around (100, 0), but for a gate 3 wide that faces the base sheet.
    void AddYard()
    {
        editor.UseExplicitMode();
        // The squares are 28 wide. Those next to the gate have their inner edges at 15.5 - 14 =
        // 1.5 and at -1.5, which leaves the 3. On the far side, the squares at heights 9 and -9
        // overlap about y = 0 and leave no second way in.
        for (const double side : {1.0, -1.0})
            for (const Point& center : Points{{73, 15.5}, {73, 27}, {100, 27}, {127, 27}, {127, 9}})
                editor.AddSymbol({center.x, side * center.y}, 14, 0);
    }
    // Reaches from -14 to 14 in height and so covers the gate and the edges beside it.
    int CloseGate() { return editor.AddSymbol({73, 0}, 14, 0); }

    Editor editor;
};

TEST_F(ObstacleTest, OnlyExplicitModeSendsARouteRoundASymbol)
{
    editor.AddSymbol({20, 0});
    editor.EditSetCollisionMode(0);
    EXPECT_TRUE(editor.CheckSchema().impacted.IsEmpty());
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {35, 0}}));

    editor.UseExplicitMode();
    const Outcome outcome = editor.CheckSchema();
    EXPECT_EQ(outcome.impacted, Ids{kRoute});
    EXPECT_EQ(outcome.diagnostics, Ids{0});
    const Points route = editor.PointsOf(kRoute);
    EXPECT_TRUE(GoesRound(route, {20, 0}));
    EXPECT_TRUE(Near(Points{route.First(), route.Last()}, {{5, 0}, {35, 0}}));
}

TEST_F(ObstacleTest, TheCollisionModeSaysWhatARouteAvoids)
{
    const struct {
        int mode;
        bool avoidsSymbols;
        bool avoidsRoutes;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {5, true, true}};
    editor.UseExplicitMode();
    for (const auto& [mode, avoidsSymbols, avoidsRoutes] : cases) {
        editor.EditSetCollisionMode(mode);
        Editor withSymbol = editor;
        Editor withRoute = editor;
        withSymbol.AddSymbol({20, 0});
        withRoute.AddRoute({{20, -5}, {20, 15}});

        withSymbol.Move({kRoute}, {});
        withRoute.Move({kB}, Shift(0, 10));
        EXPECT_EQ(withSymbol.PointsOf(kRoute).Size() > 2, avoidsSymbols) << "mode " << mode;
        // Without avoidance the jog comes at the halfway x = 20, right on the vertical route, so
        // another x at the second point tells that the route was avoided.
        EXPECT_EQ(withRoute.PointsOf(kRoute)[2].x != 20, avoidsRoutes) << "mode " << mode;
    }
}

/// Implicit mode forces the collision mode to 2 only while a mode is being set: turning implicit mode back on keeps
/// the mode that explicit mode had.
TEST_F(ObstacleTest, ImplicitModeKeepsTheCollisionModeThatItFinds)
{
    const struct {
        int explicitMode; ///< -1 stays in implicit mode throughout.
        int implicitMode; ///< Set after implicit mode is back; -1 sets none.
        bool avoidsSymbols;
        bool avoidsRoutes;
    } cases[] = {
        {-1, -1, false, false}, {-1, 0, false, false}, {0, -1, true, true}, {1, -1, false, true}, {0, 1, false, false}};
    for (const auto& [explicitMode, implicitMode, avoidsSymbols, avoidsRoutes] : cases) {
        Editor withSymbol = editor;
        if (explicitMode >= 0) {
            withSymbol.UseExplicitMode();
            withSymbol.EditSetCollisionMode(explicitMode);
            withSymbol.EditSetViewParameters(0, 0, 0, 1);
        }
        // In the case {0, 1} this call replaces the 0 that explicit mode had by the forced 2, and
        // nothing is avoided; in {0, -1} it is skipped and the 0 goes on working.
        if (implicitMode >= 0) withSymbol.EditSetCollisionMode(implicitMode);
        // Copied before the symbol is added, so that each editor has one kind of obstacle.
        Editor withRoute = withSymbol;
        withSymbol.AddSymbol({20, 0});
        withRoute.AddRoute({{20, -5}, {20, 15}});

        const std::string modes = std::to_string(explicitMode) + ", " + std::to_string(implicitMode);
        EXPECT_EQ(withSymbol.CheckSchema().impacted.IsEmpty(), !avoidsSymbols) << modes;
        EXPECT_EQ(GoesRound(withSymbol.PointsOf(kRoute), {20, 0}), avoidsSymbols) << modes;
        withRoute.Move({kB}, Shift(0, 10));
        EXPECT_EQ(withRoute.PointsOf(kRoute)[2].x != 20, avoidsRoutes) << modes;
    }
}

TEST_F(ObstacleTest, AShieldIsNoObstacle)
{
    editor.UseExplicitMode();
    int shield = 0;
    // The first argument is 1 here and 0 for the symbols that do count as obstacles. The square
    // lies right across the route.
    ASSERT_EQ(editor.EditAddSymbol(1, Square(5), 1, {20, 0}, kX, kY, shield), S_OK);
    EXPECT_TRUE(editor.Move({kRoute}, {}).impacted.IsEmpty());
}

TEST_F(ObstacleTest, ASymbolDroppedOnARoutePushesItAside)
{
    editor.UseExplicitMode();
    const int symbol = editor.AddSymbol({20, 50});
    // At (20, 20) the square ends at y = 15, well above the route. The next shift brings it to
    // (20, 1), where it spans -4 to 6 and covers the route.
    EXPECT_EQ(editor.Move({symbol}, Shift(0, -30)).impacted, Ids{symbol});
    EXPECT_EQ(editor.Move({symbol}, Shift(0, -19)).impacted, (Ids{kRoute, symbol}));
    EXPECT_TRUE(GoesRound(editor.PointsOf(kRoute), {20, 1}));
}

TEST_F(ObstacleTest, TheClearanceFollowsASymbolThatIsRegisteredAnew)
{
    editor.UseExplicitMode();
    int symbol = 0;
    // A triangle well above the route at first. Passing its Id again puts a square there instead,
    // across the route, and the neighbour registered in between must keep its own points although
    // the contour before it changes.
    ASSERT_EQ(editor.EditAddSymbol(0, {{0, 30}, {2, 30}, {0, 32}}, 1, {20, 0}, kX, kY, symbol), S_OK);
    const int neighbour = editor.AddSymbol({20, 60});
    const Points neighbourContour = editor.PointsOf(neighbour);

    for (const double clearance : {1.0, 0.0}) {
        ASSERT_EQ(editor.EditAddSymbol(0, Square(4), clearance, {20, 0}, kX, kY, symbol), S_OK);
        editor.Move({kRoute}, {});
        EXPECT_TRUE(GoesRound(editor.PointsOf(kRoute), {20, 0}, 4)) << "the route's width is 1 too";
    }
    EXPECT_TRUE(Near(editor.PointsOf(neighbour), neighbourContour));
}

TEST_F(ObstacleTest, ARouteIgnoresOthersAsALastResortAndFailsWithoutAnyWay)
{
    AddYard();
    editor.AddRoute({{50, 0}, {90, 0}});
    // The port of B goes to (95, 0) inside the yard, and the gate is the one way in. The other
    // route already runs through it along y = 0, so this route is laid over it and reports 6
    // instead of failing.
    EXPECT_EQ(editor.Move({kB}, Shift(60, 0)).DiagnosticOf(kRoute), 6);
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {95, 0}}));
    EXPECT_EQ(editor.Move({kRoute}, {}).DiagnosticOf(kRoute), 6) << "the same points, across the other route still";

    const int plug = CloseGate();
    // With the gate closed no way is left at all: the diagnostic is 4 and the route hands out no
    // points.
    EXPECT_EQ(editor.Move({kB}, Shift(0, 2)).DiagnosticOf(kRoute), 4);
    EXPECT_TRUE(editor.PointsOf(kRoute).IsEmpty());

    editor.EditDeleteElement(plug);
    // Takes back both shifts of B. A route that failed is not lost, and gets its straight course
    // again as soon as there is one.
    editor.Move({kB}, Shift(-60, -2));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {35, 0}}));
}

TEST_F(ObstacleTest, ARouteIsNotCutShortWhenALaterSectionFails)
{
    AddYard();
    CloseGate();
    // Splits the route at (20, 0). The section from A is free and the one into the yard is
    // blocked, and the route has to fail as a whole rather than end at the constraint.
    editor.AddPointConstraint(kRoute, {20, 0});
    EXPECT_EQ(editor.Move({kB}, Shift(60, 0)).DiagnosticOf(kRoute), 4);
}

TEST_F(ObstacleTest, CornersLieOnTheGrid)
{
    editor.EditSetViewParameters(0, 7, 0, 1);
    // A negative spacing leaves the 7 in force. The halfway x of 20 goes to the nearest multiple,
    // 3 * 7 = 21, whereas a spacing of 2 would have kept 20. The ends stay on their ports, off the
    // grid.
    editor.EditSetViewParameters(0, -2, 0, 1);
    editor.Move({kB}, Shift(0, 10));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {21, 0}, {21, 10}, {35, 10}}));
}

} // namespace
