/*
 * Puts a symbol with two ports into a route, inverts it, slides it and deletes it, and checks the
 * frames, paths and id lists that result. An insertion cuts the route in two: the part up to the
 * first port keeps the route's id, and the part after the second port gets a new id, listed last
 * in impacted. An edit that the geometry does not allow still answers S_OK; the refusal shows in
 * the error number, and the tests compare dumps to see that the sheet is unchanged.
 */
#include "ExplicitEditor.h"

namespace {

class Insertion : public ExplicitEditor, public testing::Test {
protected:
    /// The base sheet with B raised, so that the route climbs at x 12 from (12, 0) to (12, 30), and a fitting.
    Fitting AddFittingBesideAClimb()
    {
        AddBaseSheet();
        // The jog starts half way between the ports, at x = 20; segment 2 is the climb, which the
        // slide brings to 12.
        Move({kB}, Shift(0, 30));
        SlideSegment(kRoute, 2, {12, 0});
        return AddFitting();
    }
};

TEST_F(Insertion, AFittingIsInsertedInvertedSlidAndDeleted)
{
    AddBaseSheet();
    const Fitting fitting = AddFitting();
    // The insertion spends two ids after those of the fitting: with the fitting at 6, 7 and 8 they
    // are 9 and 10. The first is listed with diagnostic -1 and is absent from the later lists.
    const int across = fitting.right + 1;
    const int onward = across + 1;
    // The ports sit 2 from the centre, so at x = 20 the route stops at 18 and its other part
    // starts at 22.
    const auto expectAt = [&](double x, const Vector& xAxis) {
        EXPECT_TRUE(Near(PlacementOf(fitting.symbol), {{xAxis, kY}, {x, 0}}));
        EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {x - 2, 0}}));
        EXPECT_TRUE(Near(PointsOf(onward), {{x + 2, 0}, {35, 0}}));
    };

    const Attempt inserted = Insert(fitting, kRoute, {20, 1});
    EXPECT_TRUE(inserted.Made());
    EXPECT_EQ(inserted.impacted, (Ids{kRoute, fitting.symbol, across, onward}));
    EXPECT_EQ(inserted.diagnostics, (Ids{0, 0, -1, 0}));
    expectAt(20, kX);

    EXPECT_EQ(Invert(fitting).impacted, (Ids{kRoute, fitting.symbol, onward}));
    // The x axis flips while the y axis stays, so the symbol is mirrored and not turned by half.
    expectAt(20, -kX);

    EXPECT_TRUE(SlideSymbol(fitting.symbol, {25, 0}).Made());
    expectAt(25, -kX);

    EXPECT_EQ(EditDeleteElement(fitting.symbol), S_OK);
    EXPECT_EQ(TypeOf(fitting.left), -1);
    // The ports went with the symbol, so this end of the route is free and stays at 25 - 2 = 23
    // while the other follows A. The new jog is half way, at (5 + 23) / 2 = 14.
    EXPECT_EQ(Move({kA}, Shift(0, 10)).impacted, (Ids{kA, kRoute}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 10}, {14, 10}, {14, 0}, {23, 0}}));
}

TEST_F(Insertion, TurnsTheSymbolKeepsItsClearancesAndHoldsTheShapeOfTheRoute)
{
    const Fitting fitting = AddFittingBesideAClimb();
    const int onward = Insert(fitting, kRoute, {13, 29}).impacted.Last();
    // The climb ends at 30; half a side of 2 and the clearance of 2 put the centre at 26 at most,
    // though 29 was asked.
    EXPECT_TRUE(Near(PlacementOf(fitting.symbol), {{kY, -kX}, {12, 26}}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {12, 0}, {12, 24}}));
    EXPECT_TRUE(Near(PointsOf(onward), {{12, 28}, {12, 30}, {35, 30}}));
}

TEST_F(Insertion, KeepsRoomForTheClearancesAtTheStartOfTheSegmentToo)
{
    const Fitting fitting = AddFittingBesideAClimb();
    // Near the bend, the symbol and the clearance of 2 on either side need 8 of the segment, so its middle goes to 4.
    const int onward = Insert(fitting, kRoute, {13, 1}).impacted.Last();
    EXPECT_TRUE(Near(PlacementOf(fitting.symbol), {{kY, -kX}, {12, 4}}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {12, 0}, {12, 2}}));
    EXPECT_TRUE(Near(PointsOf(onward), {{12, 6}, {12, 30}, {35, 30}}));
}

TEST_F(Insertion, ASymbolWhosePortsAreNotInLineIsPlacedByItsFrameAndKeepsItsSize)
{
    AddBaseSheet();
    int symbol = 0;
    // The frame is a quarter turn at scale 2. The insertion undoes the turn but keeps the scale,
    // so the port at (-1, 0) lands 2 left of the centre, at 18.
    EditAddSymbol(0, Square(1), 1, {0, -50}, 2 * kY, -2 * kX, symbol);
    const Fitting elbow{symbol, AddPort(symbol, {-1, 0}, -kX), AddPort(symbol, {0, 1}, kY)};
    const Attempt inserted = Insert(elbow, kRoute, {20, 1});
    EXPECT_TRUE(inserted.Made());
    EXPECT_TRUE(Near(PlacementOf(symbol), {{2 * kX, 2 * kY}, {20, 0}}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {18, 0}}));

    const Points onward = PointsOf(inserted.impacted.Last());
    EXPECT_TRUE(Near({onward.First(), onward.Last()}, Points{{20, 2}, {35, 0}}));
    EXPECT_EQ(Invert(elbow).error, 16);
}

TEST_F(Insertion, AnInversionHandsEachRouteOverOnceAndTheRoutesFollowTheirNewPorts)
{
    const Fitting fitting = AddFitting({30, 0});
    const int loop = AddRoute({{28, 0}, {20, 0}, {20, 10}, {40, 10}, {40, 0}, {32, 0}}, fitting.left, fitting.right);
    const int fromLeft = AddRoute({{28, 0}, {20, 0}, {20, -20}}, fitting.left);
    const int fromRight = AddRoute({{32, 0}, {40, 0}, {40, -20}}, fitting.right);

    const Attempt inverted = Invert(fitting);
    EXPECT_TRUE(inverted.Made());
    EXPECT_EQ(inverted.impacted, (Ids{fitting.symbol, loop, fromLeft, fromRight}));
    const std::string dump = Dump();
    const auto ends = [](int route, int start, int end) {
        return "Route " + std::to_string(route) + "  updated  PSt " + std::to_string(start) + " PEd " +
               std::to_string(end);
    };
    EXPECT_TRUE(Mentions(dump, ends(loop, fitting.right, fitting.left)));
    EXPECT_TRUE(Mentions(dump, ends(fromLeft, fitting.right, 0)));
    EXPECT_TRUE(Mentions(dump, ends(fromRight, fitting.left, 0)));

    // Each port has taken the other's place, and its routes come along when the symbol moves.
    EXPECT_TRUE(Near(AnchorOf(fitting.right), {28, 0}));
    EXPECT_EQ(Move({fitting.symbol}, Shift(0, -5)).impacted, (Ids{fitting.symbol, loop, fromLeft, fromRight}));
    for (const auto& [route, port] : {std::pair{fromLeft, fitting.right}, {fromRight, fitting.left}})
        EXPECT_TRUE(Near(PointsOf(route).First(), AnchorOf(port))) << route;
    const Points looped = PointsOf(loop);
    EXPECT_TRUE(Near({looped.First(), looped.Last()}, Points{AnchorOf(fitting.right), AnchorOf(fitting.left)}));
}

TEST_F(Insertion, AnInversionRefusesPortsThatAreNotOppositeOnOneLine)
{
    const struct {
        const char* name;
        Point second;
        Vector secondDirection;
    } cases[] = {
        {"facing the same way", {2, 0}, -kX},
        {"at a right angle", {2, 0}, kY},
        {"opposite beside each other", {2, 1}, kX},
    };
    for (const auto& [name, second, secondDirection] : cases) {
        ExplicitEditor editor;
        const int symbol = editor.AddSymbol({0, 0}, 2);
        const Fitting fitting{symbol, editor.AddPort(symbol, {-2, 0}, -kX),
                              editor.AddPort(symbol, second, secondDirection)};
        editor.AddRoute({{-2, 0}, {-20, 0}}, fitting.left);
        const std::string before = editor.Dump();
        const Attempt inverted = editor.Invert(fitting);
        EXPECT_EQ(inverted.result, S_OK) << name;
        EXPECT_EQ(inverted.error, 16) << name;
        EXPECT_EQ(editor.Dump(), before) << name;
    }
}

TEST_F(Insertion, DropsTheFormerConstraintsEvenWhenTheShapeCannotBeHeld)
{
    AddBaseSheet();
    AddPointConstraint(kRoute, {10, 0});
    const int symbol = AddSymbol({0, -50}, 2);
    const Fitting elbow{symbol, AddPort(symbol, {0, 2}, kY), AddPort(symbol, {2, 0}, kX)};
    const int onward = Insert(elbow, kRoute, {20, 1}).impacted.Last();
    EXPECT_TRUE(ConstraintsOf(onward).empty());
    EXPECT_TRUE(Near(PointsOf(onward), {{22, 0}, {35, 0}}));
}

TEST_F(Insertion, PortsThatCoincideAreLaidAlongTheRoute)
{
    AddBaseSheet();
    // Two ports at one point give no line to turn by, so their directions decide: the local y
    // axis, along which the second port faces, comes to lie along the route.
    const int symbol = AddSymbol({0, -50}, 0.5, 0);
    const Fitting joint{symbol, AddPort(symbol, {}, -kY), AddPort(symbol, {}, kY)};
    const int onward = Insert(joint, kRoute, {20, 1}).impacted.Last();
    EXPECT_TRUE(Near(PlacementOf(symbol), {{-kY, kX}, {20, 0}}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {20, 0}}));
    EXPECT_TRUE(Near(PointsOf(onward), {{20, 0}, {35, 0}}));
}

TEST_F(Insertion, ChangesNothingWhereThereIsNoRoom)
{
    // The fitting takes 4 and its clearances 2 on either side, and a segment of exactly 8 is
    // expected to be refused.
    const int tooShort = AddRoute({{0, 0}, {8, 0}});
    // Without a clearance the symbol still needs 2 on either side of its centre; a point past the
    // end at 30, or 1 from the start, is refused and not pulled inward.
    const int withoutClearance = AddRoute({{0, 20}, {30, 20}}, 0, 0, 1, 0);
    const Fitting fitting = AddFitting();
    const std::string before = Dump();
    for (const auto& [route, point] :
         {std::pair{tooShort, Point{4, 0}}, {withoutClearance, {40, 20}}, {withoutClearance, {1, 20}}}) {
        const Attempt attempt = Insert(fitting, route, point);
        EXPECT_EQ(attempt.result, S_OK);
        EXPECT_EQ(attempt.error, 15);
        EXPECT_EQ(Dump(), before);
    }
}

} // namespace
