/*
 * Docks one symbol to another through a pair of ports and checks that linked symbols then move as
 * one. A link leaves the reference in place and, unless the ports already meet, moves the symbol
 * of the slave port until they meet face to face. After that, moving either symbol carries the
 * other, also through a chain of links. Further tests cover scaling the whole view, routes and
 * collisions around docked symbols, and refused links, which must leave the sheet as it was.
 */
#include "ExplicitEditor.h"

namespace {

class LinkTest : public testing::Test {
protected:
    // Only symbols and ports are added, ids 1 to 4, so the next element gets id 5 and kRoute names
    // no route here.
    LinkTest() { editor.AddBaseSymbols(); }

    /// Adds a symbol that follows another, on its right.
    int AddFollowerOf(int symbol)
    {
        // The follower starts where the link would put it: ports at 5 and at 10 - 5 meet, so
        // linking moves nothing. This holds while the symbol is upright.
        const int follower = editor.AddSymbol(editor.AnchorOf(symbol) + 10 * kX);
        const int port = editor.AddPort(symbol, {5, 0}, kX);
        EXPECT_EQ(editor.Link(port, editor.AddPort(follower, {-5, 0}, -kX)).result, S_OK);
        return follower;
    }

    Editor editor;
};

TEST_F(LinkTest, DocksTheSymbolAndThenEitherCarriesTheOther)
{
    int snap = 0;
    Outcome outcome;
    ASSERT_EQ(editor.EditSetLinkedSymbol(kPortOfA, kPortOfB, snap, outcome.impacted, outcome.diagnostics), S_OK);
    EXPECT_EQ(snap, 1);
    EXPECT_EQ(outcome.impacted, (Ids{kPortOfA, kB, kPortOfB}));
    EXPECT_TRUE(Near(editor.AnchorOf(kB), {10, 0}));

    EXPECT_EQ(editor.Move({kA}, Shift(0, 7)).impacted, (Ids{kA, kB}));
    EXPECT_TRUE(Near(editor.AnchorOf(kB), {10, 7}));
    EXPECT_EQ(editor.Move({kB}, Shift(3, 0)).impacted, (Ids{kA, kB}));
    EXPECT_TRUE(Near(editor.AnchorOf(kA), {3, 7}));

    editor.Move({kA}, Transformation::About({3, 7}, {kY, -kX}));
    EXPECT_TRUE(Near(editor.PlacementOf(kB), {{kY, -kX}, {3, 17}}));

    ASSERT_EQ(editor.EditSetLinkedSymbol(kPortOfA, kPortOfB, snap, outcome.impacted, outcome.diagnostics), S_OK);
    EXPECT_EQ(snap, 0);
    EXPECT_TRUE(outcome.impacted.IsEmpty());
}

TEST_F(LinkTest, PortsThatAlreadyMeetAreLinkedWithoutAMove)
{
    // Facing the same way as the port of A: nothing needs to move, so the directions are not compared.
    const int c = editor.AddSymbol({10, 0});
    const int port = editor.AddPort(c, {-5, 0}, kX);
    // Starts at 1 so that the 0 below must come from the call.
    int snap = 1;
    Outcome outcome;
    ASSERT_EQ(editor.EditSetLinkedSymbol(kPortOfA, port, snap, outcome.impacted, outcome.diagnostics), S_OK);
    EXPECT_EQ(snap, 0);
    EXPECT_TRUE(outcome.impacted.IsEmpty());
    EXPECT_TRUE(Near(editor.PlacementOf(c), Shift(10, 0)));

    EXPECT_EQ(editor.Move({kA}, Shift(0, 4)).impacted, (Ids{kA, c}));
    EXPECT_TRUE(Near(editor.PlacementOf(c), Shift(10, 4)));
}

TEST_F(LinkTest, TurnsTheSymbolToFaceTheReferenceAlsoFromAMirroredPortFrame)
{
    int top = 0;
    // The port's own frame has its y axis reversed: (0, -2) in it adds 2 to the height of 3, and
    // the direction -kY points up. The port thus sits at (0, 5) on top of B, which must turn a
    // quarter to face A.
    ASSERT_EQ(editor.EditAddPort(kB, {}, {0, 3}, kX, -kY, {0, -2}, -kY, 0, top), S_OK);
    ASSERT_EQ(editor.Link(kPortOfA, top).result, S_OK);
    EXPECT_TRUE(Near(editor.PlacementOf(kB), {{kY, -kX}, {10, 0}}));
}

TEST_F(LinkTest, AShortDirectionTurnsThePortFrameWithoutShrinkingIt)
{
    const int faint = editor.AddPort(kB, {0, -5}, {0, -0.05});
    ASSERT_EQ(editor.Link(kPortOfA, faint).result, S_OK);
    EXPECT_TRUE(Near(editor.PlacementOf(kB), {{-kY, kX}, {10, 0}}));
    // The port's x axis runs along its direction, now towards A, and has length 1 although the
    // direction given was 0.05 long.
    EXPECT_TRUE(Near(editor.PlacementOf(faint), {{-kX, -kY}, {5, 0}}));
}

TEST_F(LinkTest, AChainHoldsTogetherWhicheverSymbolMoves)
{
    editor.Link(kPortOfA, kPortOfB);
    const int c = AddFollowerOf(kB);

    double y = 0;
    for (const int moved : {c, kA, kB, c}) {
        editor.Move({moved}, Shift(0, 4));
        y += 4;
        EXPECT_TRUE(
            Near(Points{editor.AnchorOf(kA), editor.AnchorOf(kB), editor.AnchorOf(c)}, {{0, y}, {10, y}, {20, y}}));
    }
}

TEST_F(LinkTest, AChainStaysDockedWhenTheWholeViewIsScaled)
{
    editor.Link(kPortOfA, kPortOfB);
    const int c = AddFollowerOf(kB);
    const int apart = editor.AddSymbol({0, 40});

    // Scaling sends A from (0, 0) to (0, -10) and the unlinked symbol from height 40 to 70. B
    // would go to x = 20 by itself, but docking holds it at 10.
    EXPECT_EQ(editor.Move({kWholeView}, Transformation::About({0, 10}, {2 * kX, 2 * kY})).impacted,
              (Ids{kA, kB, c, apart}));
    EXPECT_TRUE(Near(Points{editor.AnchorOf(kA), editor.AnchorOf(kB), editor.AnchorOf(c), editor.AnchorOf(apart)},
                     {{0, -10}, {10, -10}, {20, -10}, {0, 70}}));
    EXPECT_TRUE(Near(editor.PlacementOf(c), {{kX, kY}, {20, -10}})) << "the symbols keep their size";
}

TEST(LinkWhenTheWholeViewIsScaled, AFollowerRegisteredBeforeItsReferenceLeadsAndItsReferenceDocks)
{
    Editor editor;
    const int follower = editor.AddSymbol({20, 0});
    const int slavePort = editor.AddPort(follower, {-5, 0}, -kX);
    const int referencePort = editor.AddPort(editor.AddSymbol({0, 0}), {5, 0}, kX);
    // The link first brings the follower from 20 to 10. Scaling then sends it to (20, -10), and
    // the reference docks with its port at 20 - 5 = 15.
    editor.Link(referencePort, slavePort);
    editor.Move({kWholeView}, Transformation::About({0, 10}, {2 * kX, 2 * kY}));
    EXPECT_TRUE(Near(Points{editor.AnchorOf(follower), editor.AnchorOf(referencePort)}, {{20, -10}, {15, -10}}));
}

TEST_F(LinkTest, AChainMayBeLongerThanTheCallStackIsDeep)
{
    constexpr int kLength = 30'000;
    int last = kB;
    // B counts as the first of the 30,000 and is not linked to A. Walking the chain with one
    // nested call per link could exhaust the stack.
    for (int count = 1; count < kLength; ++count) last = AddFollowerOf(last);

    EXPECT_EQ(editor.Move({last}, Shift(0, 4)).impacted.Size(), kLength);
    EXPECT_TRUE(Near(editor.AnchorOf(kB), {40, 4}));
}

TEST_F(LinkTest, TwoSymbolsAtOnePortBothStayOnIt)
{
    const int c = editor.AddSymbol({0, 40});
    editor.Link(kPortOfA, kPortOfB);
    editor.Link(kPortOfA, editor.AddPort(c, {-5, 0}, -kX));

    // The way from c to B leads through A, so the move must pass from a slave to its reference and
    // on to the other slave.
    editor.Move({c}, Shift(0, 4));
    EXPECT_TRUE(Near(Points{editor.AnchorOf(kA), editor.AnchorOf(kB)}, {{0, 4}, {10, 4}}));
}

TEST_F(LinkTest, ARenewedLinkMovesTheSymbolToItsNewReferenceAndLeavesTheOldOne)
{
    const int topOfC = editor.AddPort(editor.AddSymbol({0, 40}), {0, 5}, kY);
    editor.Link(kPortOfA, kPortOfB);

    EXPECT_EQ(editor.Link(topOfC, kPortOfB).impacted, (Ids{kB, kPortOfB, topOfC}));
    EXPECT_TRUE(Near(editor.PlacementOf(kB), {{kY, -kX}, {0, 50}}));
    EXPECT_EQ(editor.Move({kA}, Shift(0, 4)).impacted, Ids{kA});
}

TEST_F(LinkTest, AFollowerDoesNotTurnWhileItsReferenceStays)
{
    const int last = AddFollowerOf(AddFollowerOf(kB));
    const int port = editor.AddPort(last, {0, 5}, kY);
    EXPECT_EQ(editor.Move({port}, Transformation{{kY, -kX}, {10, 0}}).impacted, Ids{port});
}

TEST_F(LinkTest, RoutesAvoidTheDockedSymbolWhereItNowIs)
{
    editor.UseExplicitMode();
    const int route = editor.AddRoute({{10, -30}, {10, 30}});
    editor.Link(kPortOfA, kPortOfB);
    editor.Move({route}, {});

    const Points points = editor.PointsOf(route);
    // Docked, B spans x = 5 to 15, and its clearance of 1 makes 16; on the left A ends at -5,
    // hence -6. At its former place B would leave the line x = 10 free.
    EXPECT_TRUE(std::ranges::any_of(points, [](const Point& point) {
        return point.x >= 16 - kNear || point.x <= -6 + kNear;
    })) << points;
}

TEST_F(LinkTest, AFollowerInsideAnotherSymbolHasNoWayOut)
{
    editor.UseExplicitMode();
    editor.Link(kPortOfA, kPortOfB);
    editor.AddSymbol({15, 50}, 30);
    // An id other than 0 redefines that element instead of adding one.
    int bare = kA; // Without a contour the reference itself hits nothing.
    ASSERT_EQ(editor.EditAddSymbol(0, {}, 1, {0, 0}, kX, kY, bare), S_OK);

    editor.EditSetDebugTraces(1, 0);
    const std::string trace = OutputOf([&] { EXPECT_EQ(editor.Move({kA}, Shift(0, 50)).result, S_OK); });
    editor.EditSetDebugTraces(0, 0);
    EXPECT_TRUE(Mentions(trace, " Incompatible port positions \n<===== EditCheckCollisionMonitor hr 0  diag 2"));
}

TEST_F(LinkTest, RefusesWhatCannotBeLinked)
{
    // The expected texts quote ids, such as 6 for the second of these ports, so the order of the
    // additions matters.
    const int otherOfA = editor.AddPort(kA, {0, 5}, kY);
    const int otherOfB = editor.AddPort(kB, {0, 5}, kY);
    const int unset = editor.AddPort(editor.AddSymbol({0, 50}), {0, 5}, {0, 0});
    editor.Link(kPortOfA, kPortOfB);
    const std::string before = editor.Dump();

    const struct {
        int reference;
        int slave;
        const char* text;
    } cases[] = {
        {kA, kPortOfB, " ERROR invalid reference port 1"},
        {kPortOfA, 99, " ERROR invalid slave port 99"},
        {0, kPortOfB, " ERROR invalid ref or slave symbol "},
        {kPortOfA, otherOfA, " ERROR identical ref and slave ports 2"},
        {otherOfA, otherOfB, " ERROR slave port 6 already linked to another port 2"},
        {otherOfA, unset, " ERROR try to link a symbol with an unset port "},
    };
    for (const auto& [reference, slave, text] : cases) {
        editor.EditSetDebugTraces(1, 0);
        const auto link = [&, reference = reference, slave = slave] {
            EXPECT_EQ(editor.Link(reference, slave).result, E_FAIL);
        };
        EXPECT_TRUE(Mentions(OutputOf(link), text));
        editor.EditSetDebugTraces(0, 0);
    }
    EXPECT_EQ(editor.Dump(), before);
}

TEST(Links, ThatAreRefusedLeaveTheOutcomeOfTheLastEdit)
{
    ExplicitEditor editor;
    editor.AddBaseSheet();
    const int other = editor.Split(kRoute, {20, 0});
    // A port cannot be linked to itself. The origin read below was set by the split, and the
    // refused link must not reset it.
    const Outcome refused = editor.Link(kPortOfA, kPortOfA);
    EXPECT_EQ(refused.result, E_FAIL);
    EXPECT_EQ(refused.impacted, Ids{});

    int type = 0;
    int origin = 0;
    Points points;
    editor.EditGetElement(other, 2, type, origin, points);
    EXPECT_EQ(origin, kRoute);
}

} // namespace
