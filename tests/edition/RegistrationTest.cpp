/*
 * Registers symbols, ports, routes and constraints and checks what the editor keeps of them.
 * Geometry is read back with PointsOf and its like, and state that has no getter here is looked up
 * in the text of Dump(). Each test starts from an editor of its own and Ids are handed out in
 * order of registration, so adding an element early in a test shifts the expected numbers after
 * it.
 */
#include "Fixture.h"

namespace {

TEST(Registration, NumbersAllTypesTogetherAndHidesInternalRoutes)
{
    Editor editor;
    editor.AddBaseSheet();
    int internal = -1;
    // The Id goes in as -1 and comes back as 6, the number after the five elements of the base
    // sheet. TypeOf still answers -1 for it, as it does for 0 and 7, which no element has.
    ASSERT_EQ(editor.EditAddRoute({{0, 20}, {9, 20}}, 1, 0, 0, 0, 0, 0, 0, internal), S_OK);

    EXPECT_EQ(internal, 6);
    Ids types;
    for (int id = 0; id <= 7; ++id) types.Append(editor.TypeOf(id));
    EXPECT_EQ(types, (Ids{-1, 2, 3, 2, 3, 1, -1, -1}));
}

TEST(Registration, CleansRoutes)
{
    // The third case lays an almost level segment flat without changing its length: the root of
    // 100 + 0.005² is 10.00000125. In the second case the last point wins over its close
    // neighbour, and in the fourth a closed route keeps its repeated end.
    const std::pair<Points, Points> cases[] = {
        {{{0, 0}, {5, 0.05}, {10, 0}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}}},
        {{{0, 0}, {10, 0}, {10, 0.05}}, {{0, 0}, {10, 0.05}}},
        {{{0, 0}, {10, 0.005}, {10, 10}}, {{0, 0}, {10.00000125, 0}, {10, 10}}},
        {{{0, 0}, {0.05, 0}, {0, 10}, {10, 10}, {0, 0}}, {{0, 0}, {0, 10}, {10, 10}, {0, 0}}},
        {{{3, 3}, {3, 3}}, {{3, 3}}},
    };
    Editor editor;
    // The tolerance has to stay well below 0.00000125, or the third case would also pass with a
    // plain 10.
    for (const auto& [given, kept] : cases) EXPECT_TRUE(Near(editor.PointsOf(editor.AddRoute(given)), kept, 1e-8));
}

TEST(Registration, CleansContoursAndMakesThemCounterClockwiseOnTheSheet)
{
    // A closing point 0.05 from the first is dropped, and so is (5, 5), which lies on the closing
    // side. The turning sense counts on the sheet: with the y axis flipped, a contour that is
    // counterclockwise in its own frame comes out reversed.
    const struct {
        Points contour;
        Vector yAxis;
        Points onSheet;
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.05}}, kY, {{100, 0}, {110, 0}, {110, 10}, {100, 10}}},
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, kY, {{110, 0}, {110, 10}, {100, 10}, {100, 0}}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, -kY, {{100, -10}, {110, -10}, {110, 0}, {100, 0}}},
        {{{0, 0}, {10, 0}, {10, 10}, {5, 5}}, kY, {{100, 0}, {110, 0}, {110, 10}}},
        {{}, kY, {}},
    };
    Editor editor;
    for (const auto& [contour, yAxis, onSheet] : cases) {
        int id = 0;
        ASSERT_EQ(editor.EditAddSymbol(0, contour, 1, {100, 0}, kX, yAxis, id), S_OK);
        EXPECT_TRUE(Near(editor.PointsOf(id), onSheet));
    }
}

TEST(Registration, GivesAPortInItsOwnFrameOrOnTheSheet)
{
    Editor editor;
    int symbol = 0, port = 0;
    ASSERT_EQ(editor.EditAddSymbol(0, Square(5), 1, {10, 10}, kY, -kX, symbol), S_OK);
    // The symbol is turned by a quarter, so the port's (1, 0) lands at (10, 10) + kY = (10, 11),
    // and its contour point (2, 0) at (10, 13).
    ASSERT_EQ(editor.EditAddPort(symbol, {{0, 0}, {2, 0}, {0, 1}}, {1, 0}, kX, kY, {}, kX, 0, port), S_OK);

    EXPECT_TRUE(Near(editor.PlacementOf(port), {{kY, -kX}, {10, 11}}));
    EXPECT_TRUE(Near(editor.PointsOf(port), {{10, 11}, {10, 13}, {9, 11}}));

    int type = 0, origin = 0;
    Points contour;
    Point anchor;
    Vector xAxis, yAxis;
    // Mode 1 gives the contour relative to the port and, in the next call, the anchor relative to
    // the symbol, so neither shows the symbol's turn.
    editor.EditGetElement(port, 1, type, origin, contour);
    editor.EditGetAxis(port, 1, anchor, xAxis, yAxis);
    EXPECT_TRUE(Near(contour, {{0, 0}, {2, 0}, {0, 1}}));
    EXPECT_TRUE(Near(anchor, {1, 0}));
    EXPECT_EQ(editor.EditGetAxis(editor.AddRoute({}), 2, anchor, xAxis, yAxis), E_FAIL);
}

TEST(Registration, APortRegisteredAnewWithoutContourKeepsItsOwnUntilItsSymbolMoves)
{
    Editor editor;
    int symbol = 0, port = 0;
    ASSERT_EQ(editor.EditAddSymbol(0, Square(5), 1, {10, 10}, kX, kY, symbol), S_OK);
    ASSERT_EQ(editor.EditAddPort(symbol, {{0, 0}, {2, 0}, {0, 1}}, {1, 0}, kX, kY, {}, kX, 0, port), S_OK);
    // port still holds the Id from the call above, so this registers the same port again, now
    // anchored at (2, 0).
    ASSERT_EQ(editor.EditAddPort(symbol, {}, {2, 0}, kX, kY, {}, kX, 0, port), S_OK);

    int type = 0, origin = 0;
    Points contour;
    editor.EditGetElement(port, 1, type, origin, contour);
    EXPECT_TRUE(Near(contour, {{0, 0}, {2, 0}, {0, 1}}));
    EXPECT_TRUE(editor.PointsOf(port).IsEmpty());

    // The move works out the sheet contour again from the kept one: 10 + 2 + 1 puts its first
    // point at x 13.
    editor.Move({symbol}, Shift(1, 0));
    EXPECT_TRUE(Near(editor.PointsOf(port), {{13, 10}, {15, 10}, {13, 11}}));
}

TEST(Registration, RefusesBadInputAndChangesNothing)
{
    Editor editor;
    editor.AddBaseSheet();
    const std::string before = editor.Dump();
    // These helpers take the Id by value, so whatever a call writes back is lost and cannot leak
    // into the next case.
    const auto addSymbol = [&](int id, double x = 0) {
        return editor.EditAddSymbol(0, Square(1), 1, {x, 0}, kX, kY, id);
    };
    const auto addPort = [&](int id, int symbol, Vector direction = kX) {
        return editor.EditAddPort(symbol, {}, {}, kX, kY, {}, direction, 2, id);
    };
    const auto addRoute = [&](int id, int port, double x = 0) {
        return editor.EditAddRoute({{x, 0}, {9, 9}}, 1, 1, 1, 0, port, 0, 0, id);
    };
    int constraint = 0;

    // The base sheet uses Ids 1 to 5, so -1 and 6 are out of range, while kRoute and kA are valid
    // Ids of the wrong type for their call.
    const HRESULT results[] = {
        addSymbol(-1),
        addSymbol(6),
        addSymbol(kRoute),
        addSymbol(kA, kNaN),
        addPort(0, 0),
        addPort(0, kRoute),
        addPort(kPortOfB, kA),
        addPort(0, kA, {0, 0}),
        addPort(0, kA, {kNaN, 0}),
        addRoute(-2, 0),
        addRoute(kA, 0),
        addRoute(0, 6),
        addRoute(0, kA),
        addRoute(kRoute, 0, kNaN),
        editor.EditAddRouteExtremityText(kRoute, 0, 5),
        editor.EditAddRouteExtremityText(kRoute, 4, 5),
        editor.EditAddRouteExtremityText(kA, 1, 5),
        editor.EditAddLineConstraint(kA, 1, {}, kX, constraint),
        editor.EditAddPointConstraint(kRoute, 1, {kNaN, 0}, constraint),
    };
    // The loop variable must be a reference, since its address gives the number of the failing
    // call, counted from 0.
    for (const HRESULT& result : results) EXPECT_EQ(result, E_FAIL) << "call " << &result - results;
    EXPECT_EQ(editor.Dump(), before);
}

TEST(Registration, FitsTheClearancesToTheRoute)
{
    // A clearance is 2 where there is room. A lone segment is shared by both ends, so a length of
    // 3 gives 1.5 each; with a bend, each end is limited by its own segment, here 1 and 10.
    const std::pair<Points, const char*> cases[] = {
        {{{0, 20}, {3, 20}}, "Clear St 1.5 End 1.5"},
        {{{0, 20}, {5, 20}}, "Clear St 2 End 2"},
        {{{0, 20}}, "Clear St 0 End 0"},
        {{{0, 20}, {1, 20}, {1, 30}}, "Clear St 1 End 2"},
    };
    for (const auto& [points, clearances] : cases) {
        // The text is searched in the whole dump, so a shared editor could match the route of an
        // earlier case.
        Editor editor;
        editor.AddRoute(points);
        EXPECT_TRUE(Mentions(editor.Dump(), clearances));
    }

    Editor editor;
    const int innerPort = editor.AddPort(editor.AddSymbol({0, 0}), {2, 0}, kX);
    // Only the part outside the symbol counts: the port lies inside at x 2, the edge is at 5 and
    // the bend at 5.5, which leaves 0.5.
    const int route = editor.AddRoute({{2, 0}, {5.5, 0}, {5.5, 20}}, innerPort);
    EXPECT_TRUE(Mentions(editor.Dump(), "Clear St 0.5 End 2"));
    ASSERT_EQ(editor.EditAddRouteExtremityText(route, 3, 1.5), S_OK);
    EXPECT_TRUE(Mentions(editor.Dump(), "Clear St 1.5 End 2 W 1 Txt Ext 3"));
}

TEST(Registration, APortWithoutDirectionTakesThatOfItsOnlyRoute)
{
    Editor editor;
    int turned = 0;
    ASSERT_EQ(editor.EditAddSymbol(0, Square(5), 1, {0, 0}, kY, -kX, turned), S_OK);
    // The route leaves the port towards +X on the sheet. The direction is stored in the frame of
    // the turned symbol, where that is (0, -1).
    editor.AddRoute({{20, 0}, {5, 0}}, 0, editor.AddPort(turned, {0, -5}, {0, 0}));
    EXPECT_TRUE(Mentions(editor.Dump(), "Dir (0 , -1)"));

    const int shared = editor.AddPort(turned, {5, 0}, {0, 0});
    editor.AddRoute({}, shared);
    int second = 0;
    EXPECT_EQ(editor.EditAddRoute({{0, 5}, {0, 20}}, 1, 2, 2, shared, 0, 0, 0, second), E_FAIL);

    // The refused route keeps its Id, so that the Ids of the elements registered after it stay as expected, but it
    // has no points.
    EXPECT_EQ(second, shared + 2);
    EXPECT_EQ(editor.TypeOf(second), 1);
    EXPECT_TRUE(editor.PointsOf(second).IsEmpty());
}

TEST(Registration, ARouteRegisteredAnewChangesPortsAndLosesItsConstraints)
{
    Editor editor;
    editor.AddBaseSheet();
    editor.AddLineConstraint(kRoute, {20, 0}, kY);
    const int c = editor.AddSymbol({40, 30});
    const int portOfC = editor.AddPort(c, {-5, 0}, -kX);
    int route = kRoute;
    // The route keeps its Id but now ends at the port of C instead of that of B.
    ASSERT_EQ(editor.EditAddRoute({{5, 0}, {20, 0}, {20, 30}, {35, 30}}, 1, 2, 2, kPortOfA, portOfC, 0, 0, route),
              S_OK);

    EXPECT_TRUE(editor.ConstraintsOf(kRoute).empty());
    const std::string dump = editor.Dump();
    EXPECT_TRUE(Mentions(dump, "Dir (1 , 0)\n    Routes : 5 \n"));
    // The port of B stands just before the route in the dump, and no "Routes" line is left between
    // them.
    EXPECT_TRUE(Mentions(dump, "Dir (-1 , 0)\n\n    --- Route 5"));
    editor.Move({c}, Shift(0, 5));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute).Last(), {35, 35}));
}

} // namespace
