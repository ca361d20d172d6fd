/*
 * Checks how routes that share a stacking port are spread side by side. FanOut registers routes
 * without points, and a move then lays them out, so nothing can be expected before the first Move.
 * An offset is the height of a route's second point relative to the port, 2 ahead of it. Routes
 * have width 2, so neighbours in a stack are normally 2 apart. Later tests add obstacles, texts or
 * deletions and move again to see how the stack reacts.
 */
#include "Fixture.h"

namespace {

using Offsets = std::vector<double>;

/// Symbol A, whose port stacks its routes 2 ahead of it.
class StackSheet : public Editor {
public:
    // Has to come first, as kA and kPortOfA stand for the Ids 1 and 2.
    StackSheet() { AddPort(AddSymbol({0, 0}), {5, 0}, kX, 2); }

    /// Adds routes of width 2, without points, to small symbols that face the port from these heights.
    void FanOut(const Offsets& heights)
    {
        // Each height takes three Ids in a row: the symbol, its port and the route. The Id of a
        // symbol is therefore that of its route minus 2.
        for (const double height : heights)
            routes.Append(AddRoute({}, kPortOfA, AddPort(AddSymbol({40, height}, 0.5, 0), {-0.5, 0}, -kX), 2));
    }

    /// Another port of A, with a route of its own. Answers that route.
    int AddNeighbour(double height, double width = 1)
    {
        return AddRoute({{5, height}, {6, height}}, AddPort(kA, {5, height}, kX), 0, width);
    }

    void ExpectStack(const Offsets& expected, const Point& port = {5, 0}) const
    {
        // Ids and Points count from 1, the vector of offsets from 0. The offsets are in the order
        // in which the routes were added, not in that of their heights.
        for (int rank = 1; rank <= routes.Size(); ++rank) {
            const Points points = PointsOf(routes[rank]);
            ASSERT_GE(points.Size(), 3);
            EXPECT_TRUE(Near({points[1], points[2]}, Points{port, port + Vector{2, expected.at(rank - 1)}}));
        }
    }

    Ids routes;
};

class Stacking : public StackSheet, public testing::Test {};

TEST(StackOrder, RoutesSpreadInTheOrderOfTheirDestinations)
{
    const struct {
        const char* name;
        Offsets heights;
        Offsets stack;
    } cases[] = {
        {"around a straight one", {20, -20, 0}, {2, -2, 0}},
        {"centred when none is straight", {30, 20, 40}, {0, -2, 2}},
        {"beside a straight one at the edge", {0, 30, 20}, {0, 4, 2}},
        {"in line with ends that are nearly ahead", {-1.5, 1.5}, {-1.5, 1.5}},
        {"and with the ends next to those", {5.5, 0, 30, 3}, {5.5, 0, 7.5, 3}},
    };
    for (const auto& [name, heights, stack] : cases) {
        SCOPED_TRACE(name);
        StackSheet sheet;
        sheet.FanOut(heights);
        EXPECT_EQ(sheet.Move({}, {}).result, S_OK);
        sheet.ExpectStack(stack);
    }
}

TEST(StackOrder, ADiagonalPortKeepsItsRoutesAWidthApartOnBothAxes)
{
    Editor editor;
    const int port = editor.AddPort(editor.AddSymbol({0, 0}), {5, 5}, {1, 1}, 2 * std::sqrt(2.0));
    const int low = editor.AddRoute({}, port, editor.AddPort(editor.AddSymbol({60, 20}), {-5, 0}, -kX), 2);
    const int high = editor.AddRoute({}, port, editor.AddPort(editor.AddSymbol({20, 60}), {0, -5}, -kY), 2);
    editor.Move({}, {});
    // The point ahead of the port is (7, 7). The routes leave it by (1, -1) and (-1, 1), which
    // puts them 2 apart in x and in y.
    EXPECT_TRUE(Near(editor.PointsOf(low)[2], {8, 6}));
    EXPECT_TRUE(Near(editor.PointsOf(high)[2], {6, 8}));
}

TEST_F(Stacking, WorksInExplicitModeAndFollowsTheSymbols)
{
    UseExplicitMode();
    FanOut({-20, 0, 20});
    Move({}, {});
    ExpectStack({-2, 0, 2});

    const int lowest = routes[1] - 2;
    // The lowest symbol goes from -20 to 40 and becomes the highest. The route that is straight
    // stays at 0, the one to 20 stays at 2, and the moved one goes on top at 4.
    Move({lowest}, Shift(0, 60));
    ExpectStack({4, 0, 2});

    Move({kA}, Shift(-10, 0));
    ExpectStack({4, 0, 2}, {-5, 0});
    EXPECT_TRUE(Mentions(Dump(), "linked to symbol 1\n    Clear 0\n    Anchor (-5 , 0)"));
}

TEST(StackOrder, TheStackSymbolFollowsTheConnectionOfAPortWhoseFrameLiesElsewhere)
{
    StackSheet sheet;
    sheet.UseExplicitMode();
    int port = 0;
    // The frame of the port lies at the symbol's centre and its connection at (5, 0), so after the
    // shift the stack symbol must be at 5 - 10 = -5 and not at -10.
    ASSERT_EQ(sheet.EditAddPort(kA, {}, {0, 0}, kX, kY, {5, 0}, kX, 2, port), S_OK);
    for (const double height : {-20, 0, 20})
        sheet.AddRoute({}, port, sheet.AddPort(sheet.AddSymbol({40, height}, 0.5, 0), {-0.5, 0}, -kX), 2);
    sheet.Move({}, {});

    sheet.Move({kA}, Shift(-10, 0));
    EXPECT_TRUE(Mentions(sheet.Dump(), "linked to symbol 1\n    Clear 0\n    Anchor (-5 , 0)"));
}

TEST_F(Stacking, KeepsClearOfANeighbourOrOfARouteThatCrossesBeside)
{
    FanOut({-30, -20, -10});
    // Copied before the neighbour is added, so that each sheet has just one obstacle.
    StackSheet crossed = *this;
    AddNeighbour(3);
    crossed.AddRoute({{0, 3}, {20, 3}});
    for (StackSheet* sheet : {static_cast<StackSheet*>(this), &crossed}) {
        sheet->Move({}, {});
        // Centred, the top route would lie at 2, only 1 from the obstacle at 3. The whole stack
        // goes down by 1 to keep the distance of 2.
        sheet->ExpectStack({-3, -1, 1});
    }
}

TEST_F(Stacking, KeepsClearOfTheStackNextToIt)
{
    FanOut({-40, -30, -20});
    // Empties the list, so that ExpectStack looks at one stack at a time.
    const Ids lowerRoutes = std::exchange(routes, {});
    const int upperPort = AddPort(kA, {5, 5}, kX, 2);
    for (const double height : {20, 30, 40})
        routes.Append(AddRoute({}, upperPort, AddPort(AddSymbol({40, height}, 0.5, 0), {-0.5, 0}, -kX), 2));
    Move({}, {});

    // The port that is placed first leaves room for half of the other stack, which then fits in centred.
    ExpectStack({-2, 0, 2}, {5, 5});
    routes = lowerRoutes;
    // The lowest route of the upper stack lies at 5 - 2 = 3, so the top one here has to stop at 1.
    ExpectStack({-3, -1, 1});
}

TEST_F(Stacking, LeavesAStackThatTheEditDoesNotTouchAsItIs)
{
    FanOut({-20, 0, 20});
    const int neighbour = AddSymbol({0, 30}, 2, 0);
    AddRoute({{5, 30}, {20, 30}}, AddPort(neighbour, {5, 0}, kX));
    Move({}, {});

    // The neighbour comes to stand beside the stack, which only makes room once an edit reaches it.
    Move({neighbour}, Shift(0, -27));
    ExpectStack({-2, 0, 2});
    // The port is moved by nothing, which is enough to have its stack laid out again.
    Move({kPortOfA}, {});
    ExpectStack({-3, -1, 1});
}

TEST_F(Stacking, NarrowsTheRoutesThatDoNotFit)
{
    FanOut({-20, 0, 20});
    AddNeighbour(-3);
    AddNeighbour(3);
    AddNeighbour(4.25, 9);
    Move({}, {});
    // Five routes share the 6 between the neighbours at -3 and 3, which makes four gaps of 1.5.
    // The width in the dump shrinks along with the spacing.
    ExpectStack({-1.5, 0, 1.5});
    EXPECT_TRUE(Mentions(Dump(), "W 1.5 Stack St -1.5"));
    EXPECT_TRUE(Mentions(Dump(), "W 1.25\n"));
}

TEST_F(Stacking, CollapsesWithoutRoomAndOpensWhenThereIsSome)
{
    EditSetViewParameters(0, 10, 0, 1);
    FanOut({-40, 0, 40});
    const Ids neighbours{AddNeighbour(-3), AddNeighbour(3)};
    Move({}, {});
    // A spacing of 10 cannot fit between neighbours at -3 and 3, so the routes lie on top of each
    // other instead of being narrowed.
    ExpectStack({0, 0, 0});

    for (const int route : neighbours) EditDeleteElement(route);
    Move({kPortOfA}, {});
    ExpectStack({-10, 0, 10});
    for (const char* corner : {"1 x: 5 y: -10\n", "2 x: 7 y: -10\n", "3 x: 7 y: 10\n", "4 x: 5 y: 10\n"})
        EXPECT_TRUE(Mentions(Dump(), corner));
}

TEST_F(Stacking, ReachesPastTheLongestTextAtItsPort)
{
    FanOut({-20, 0, 20});
    // The text of 5 starts after the 2 that the stack reaches ahead: 5 + 2 + 5 gives the x of 12
    // below.
    ASSERT_EQ(EditAddRouteExtremityText(routes[1], 1, 5), S_OK);
    ASSERT_EQ(EditAddRouteExtremityText(routes[2], 2, 9), S_OK);
    Move({}, {});

    // The text at the far end of a route takes no room in the stack.
    for (const char* corner : {"2 x: 12 y: -2\n", "3 x: 12 y: 2\n"}) EXPECT_TRUE(Mentions(Dump(), corner));
}

TEST_F(Stacking, ASymbolThatHitsTheStackNarrowsItsLimit)
{
    UseExplicitMode();
    FanOut({-20, 0, 20});
    Move({}, {});
    // Added after the first move, so the stack already stands when the symbol gets in its way. Its
    // lower side is at 3.5 - 2 = 1.5, which becomes the upper limit.
    AddSymbol({7.5, 3.5}, 2, 0);
    EditSetDebugTraces(1, 0);
    const std::string trace = OutputOf([&] { EXPECT_EQ(Move({kPortOfA}, {}).result, S_OK); });
    EditSetDebugTraces(0, 0);
    EXPECT_TRUE(Mentions(trace, " limit moved "));
    EXPECT_TRUE(Mentions(trace, "Max Lim 1.5"));
}

TEST_F(Stacking, SurvivesTheDeletionOfItsStackSymbolOrOfItsPort)
{
    FanOut({-20, 0, 20});
    // The first move makes the stack symbol after all other elements, so it gets the next Id. It
    // shows up among the impacted, yet TypeOf gives -1 for it.
    const int stackSymbol = routes.Last() + 1;
    EXPECT_TRUE(Move({}, {}).impacted.Contains(stackSymbol));
    EXPECT_EQ(TypeOf(stackSymbol), -1);

    EditDeleteElement(stackSymbol);
    // The move makes a new stack symbol under a later Id in place of the deleted one.
    EXPECT_TRUE(Move({kA}, Shift(-10, 0)).impacted.Contains(stackSymbol + 2));

    EditDeleteElement(kPortOfA);
    // Without the port the routes start at their places in the stack: -10 + 5 + 2 is -3. They no
    // longer depend on A, so the next move touches A alone.
    EXPECT_TRUE(Near(PointsOf(routes[1]).First(), {-3, -2}));
    EXPECT_TRUE(Near(PointsOf(routes[3]).First(), {-3, 2}));
    EXPECT_EQ(Move({kA}, Shift(-10, 0)).impacted, Ids{kA});
}

TEST(StackOrder, FailsTheMoveWhileARouteLeadsNowhereAndLosesNoRoute)
{
    // The unfinished route is registered last, between the others and first, so that the failure
    // meets the stack at each stage. Only the first pair spells out its type, from which that of
    // the list is deduced.
    for (const auto& [before, after] : {std::pair{Offsets{-20, 20}, Offsets{}}, {{-20}, {20}}, {{}, {-20, 20}}}) {
        StackSheet sheet;
        sheet.FanOut(before);
        const int unfinished = sheet.AddRoute({}, kPortOfA);
        sheet.FanOut(after);
        EXPECT_EQ(sheet.Move({}, {}).result, E_FAIL);
        sheet.EditDeleteElement(unfinished);
        EXPECT_EQ(sheet.Move({}, {}).result, S_OK);
        // Both finished routes are still there and spread evenly around the port, 2 apart.
        sheet.ExpectStack({-1, 1});
    }
}

} // namespace
