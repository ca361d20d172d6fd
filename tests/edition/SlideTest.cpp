/*
 * Slides points, segments and symbols along their routes in explicit mode and checks where
 * everything ends up. A slide that cannot be done carries an error number and leaves the points as
 * they were, while an invalid index or Id gives E_FAIL. Sliding a segment leaves a constraint on
 * the route, which later slides and moves take into account. Insert splits a route in two: the old
 * Id keeps the first part and the last impacted Id is the part beyond the fitting.
 */
#include "ExplicitEditor.h"

namespace {

class Slides : public ExplicitEditor, public testing::Test {};

TEST_F(Slides, APointTakesItsHeldSegmentsAlongAndOtherwiseMovesAlone)
{
    const int square = AddRoute({{0, 0}, {10, 0}, {10, 10}});
    // Both segments lie along an axis and keep their direction and length, so the neighbours shift
    // by the same 2 as the point.
    EXPECT_TRUE(SlidePoint(square, 2, {12, 0}).Made());
    EXPECT_TRUE(Near(PointsOf(square), {{2, 0}, {12, 0}, {12, 10}}));

    const int oblique = AddRoute({{0, 50}, {10, 55}, {20, 50}});
    // A constraint along the x axis does not hold these oblique segments, so each slide below
    // moves one point only.
    AddLineConstraint(oblique, {0, 99}, kX);
    EXPECT_EQ(SlidePoint(oblique, 2, {10, 58}).impacted, Ids{oblique});
    EXPECT_TRUE(SlidePoint(oblique, 1, {-1, 49}).Made());
    EXPECT_TRUE(Near(PointsOf(oblique), {{-1, 49}, {10, 58}, {20, 50}}));
}

TEST_F(Slides, APointAtAPortStays)
{
    AddSheetWithJog();
    // Points 1 and 4 are the ends at the ports: the call succeeds but reports error 10. Points 0
    // and 5 do not exist, hence E_FAIL further down.
    for (const int index : {1, 4}) {
        const Attempt attempt = SlidePoint(kRoute, index, {0, 30});
        EXPECT_EQ(attempt.result, S_OK);
        EXPECT_EQ(attempt.error, 10);
    }
    for (const int index : {0, 5}) EXPECT_EQ(SlidePoint(kRoute, index, {0, 30}).result, E_FAIL);
    EXPECT_TRUE(Near(PointsOf(kRoute), JogAt(20)));
}

TEST_F(Slides, ASegmentGetsOneConstraintThatLaterSlidesMove)
{
    AddSheetWithJog();
    // The segment is upright, so only the x of the target counts and the 99 has no effect.
    EXPECT_EQ(SlideSegment(kRoute, 2, {27, 99}).impacted, Ids{kRoute});
    EXPECT_TRUE(Near(PointsOf(kRoute), JogAt(27)));
    SlideSegment(kRoute, 2, {12, 0});
    EXPECT_TRUE(Near(PointsOf(kRoute), JogAt(12)));
    ASSERT_EQ(ConstraintsOf(kRoute).size(), 1);

    int segment = 0;
    int constraint = ConstraintsOf(kRoute).front().id;
    Attempt done;
    // With segment 0 the constraint's Id tells which segment is meant, and its number is written
    // back.
    EXPECT_EQ(EditApplySlideSegment(kRoute, segment, {15, 0}, constraint, done.impacted, done.diagnostics, done.error),
              S_OK);
    EXPECT_EQ(segment, 2);
    EXPECT_TRUE(Near(PointsOf(kRoute), JogAt(15)));

    EXPECT_EQ(SlideSegment(kRoute, 4, {}).result, E_FAIL);
    EXPECT_EQ(SlideSegment(kRoute, 0, {}).result, E_FAIL);
    // Here the constraint exists but belongs to another route, so it cannot stand in for the
    // missing segment number.
    EXPECT_EQ(SlideSegment(kRoute, 0, {}, AddLineConstraint(AddRoute({{0, 50}, {9, 50}}), {}, kX)).result, E_FAIL);
}

TEST_F(Slides, ASegmentBeforeAPointConstraintGetsItsConstraintBeforeItToo)
{
    const int route = AddRoute({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}});
    const int stop = AddPointConstraint(route, {20, 10});
    const int last = AddLineConstraint(route, {25, 20}, kX);

    // The constraints are kept in the order in which the route meets them, so the new one has to
    // go in front of the stop at (20, 10) and not at the end of the list.
    EXPECT_TRUE(SlideSegment(route, 2, {5, 5}).Made());
    const std::vector<Constraint> constraints = ConstraintsOf(route);
    ASSERT_EQ(constraints.size(), 3);
    EXPECT_EQ(constraints[0].segment, 2);
    EXPECT_EQ(constraints[1].id, stop);
    EXPECT_EQ(constraints[2].id, last);

    const Points points = PointsOf(route);
    // Guards the reads of points 1 to 4 below; how the route goes on after them is left open.
    ASSERT_GE(points.Size(), 4);
    EXPECT_TRUE(Near({points[1], points[2], points[3]}, Points{{0, 0}, {5, 0}, {5, 10}}));
    EXPECT_NEAR(points[4].y, 10, kNear);
}

TEST_F(Slides, TheSegmentAtAPortCannotLeaveIt)
{
    AddSheetWithJog();
    EXPECT_EQ(SlideSegment(kRoute, 1, {10, -4}).error, 13);
    EXPECT_TRUE(Near(PointsOf(kRoute), JogAt(20)));
}

TEST_F(Slides, ABranchDragsItsTeeAlongTheLine)
{
    AddBaseSheet();
    const Fitting tee = AddFitting();
    const int branchPort = AddPort(tee.symbol, {0, 2}, kY);
    const int onward = Insert(tee, kRoute, {20, 0}).impacted.Last();
    const int branch = AddRoute({{20, 2}, {20, 30}, {50, 30}}, branchPort);

    // The branch can only get to x 14 if its tee does. The ports of the tee lie 2 to either side,
    // so the line now ends at 12 and goes on from 16.
    EXPECT_TRUE(SlideSegment(branch, 1, {14, 3}).Made());
    EXPECT_TRUE(Near(AnchorOf(tee.symbol), {14, 0}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {12, 0}}));
    EXPECT_TRUE(Near(PointsOf(onward), {{16, 0}, {35, 0}}));
    EXPECT_TRUE(Near(PointsOf(branch), {{14, 2}, {14, 30}, {50, 30}}));

    // Also when it is held far from the line, so that the target is nearer the branch itself.
    EXPECT_TRUE(SlideSegment(branch, 1, {18, 15}).Made());
    EXPECT_TRUE(Near(AnchorOf(tee.symbol), {18, 0}));
}

TEST_F(Slides, ASymbolTurnsTheCornersOfItsLine)
{
    AddBaseSheet();
    Move({kB}, Shift(0, 30));
    const Fitting fitting = AddFitting();
    const int onward = Insert(fitting, kRoute, {12, 0}).impacted.Last();

    // The nearest place on the line is (20, 18) on the upright segment, so the fitting turns by a
    // quarter. The corner at (20, 0) passes to the first part, which ends 2 below the centre.
    EXPECT_TRUE(SlideSymbol(fitting.symbol, {21, 18}).Made());
    EXPECT_TRUE(Near(PlacementOf(fitting.symbol), {{kY, -kX}, {20, 18}}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {20, 0}, {20, 16}}));
    EXPECT_TRUE(Near(PointsOf(onward), {{20, 20}, {20, 30}, {35, 30}}));
}

TEST_F(Slides, ASymbolKeepsTheShapeOfALineThatComesFromAStack)
{
    AddBaseSymbols(2);
    const Fitting fitting = AddFitting({20, 0});
    const int onward = AddRoute({{22, 0}, {26, 0}, {26, 12}, {30, 12}, {30, 0}, {35, 0}}, fitting.right, kPortOfB);
    const int stacked = AddRoute({}, kPortOfA, fitting.left);
    AddRoute({{5, 0}, {9, 0}, {9, -30}}, kPortOfA);
    // The stacked route was registered without points; this move lays it out before the symbol is
    // slid.
    Move({stacked}, {});

    EXPECT_TRUE(SlideSymbol(fitting.symbol, {15, 0}).Made());
    EXPECT_TRUE(Near(PointsOf(stacked).Last(), {13, 0}));
    // Only the first point follows the fitting, from 22 to 17. The detour by y 12 stays, although
    // a straight route would do.
    EXPECT_TRUE(Near(PointsOf(onward), {{17, 0}, {26, 0}, {26, 12}, {30, 12}, {30, 0}, {35, 0}}));
}

TEST_F(Slides, ASymbolStopsShortOfTheEndsOfItsLine)
{
    // The fitting and the clearances on both its sides take 8, so its centre keeps 4 from either end of the line.
    const struct {
        Point target;
        Point centre;
    } cases[] = {{{34, 0}, {31, 0}}, {{6, 0}, {9, 0}}};
    for (const auto& [target, centre] : cases) {
        ExplicitEditor sheet;
        sheet.AddBaseSheet();
        const Fitting fitting = sheet.AddFitting();
        const int onward = sheet.Insert(fitting, kRoute, {20, 0}).impacted.Last();

        EXPECT_TRUE(sheet.SlideSymbol(fitting.symbol, target).Made());
        EXPECT_TRUE(Near(sheet.AnchorOf(fitting.symbol), centre));
        EXPECT_TRUE(Near(sheet.PointsOf(kRoute), {{5, 0}, centre - Vector{2, 0}}));
        EXPECT_TRUE(Near(sheet.PointsOf(onward), {centre + Vector{2, 0}, {35, 0}}));
    }
}

TEST_F(Slides, ASymbolNeedsALineAndRoomOnIt)
{
    AddBaseSheet();
    Move({kB}, Shift(0, 7));
    const Fitting fitting = AddFitting();
    // Error 12 stands for having no line to slide on: the fitting is not inserted yet, and A sits
    // at the end of the route.
    EXPECT_EQ(SlideSymbol(fitting.symbol, {}).error, 12);
    EXPECT_EQ(SlideSymbol(kA, {10, 0}).error, 12);

    Insert(fitting, kRoute, {12, 0});
    // The upright segment is 7 long, less than the 8 that the fitting takes with its clearances.
    EXPECT_EQ(SlideSymbol(fitting.symbol, {20, 3}).error, 15);
    EXPECT_EQ(SlideSymbol(fitting.symbol, {50, 7}).error, 12);
    EXPECT_TRUE(Near(AnchorOf(fitting.symbol), {12, 0}));
}

// A suite of its own, because googletest does not let TEST and TEST_F share a suite name.
TEST(SlidesInImplicitMode, AreRefusedAndChangeNothing)
{
    ExplicitEditor sheet;
    sheet.AddSheetWithJog();
    const Fitting fitting = sheet.AddFitting();
    sheet.Insert(fitting, kRoute, {12, 0});
    // Switched only now, since the fitting is inserted in explicit mode. The dump is taken after
    // the switch so that it covers nothing but the slides.
    sheet.EditSetViewParameters(0, 0, 0, 1);

    const std::string before = sheet.Dump();
    EXPECT_EQ(sheet.SlidePoint(kRoute, 2, {0, 5}).result, E_FAIL);
    EXPECT_EQ(sheet.SlideSegment(kRoute, 1, {0, 5}).result, E_FAIL);
    EXPECT_EQ(sheet.SlideSymbol(fitting.symbol, {25, 10}).result, E_FAIL);
    EXPECT_EQ(sheet.Dump(), before);
}

TEST_F(Slides, LeaveTheCallersSelectionAlone)
{
    AddSheetWithJog();
    EditAddSelectedElement(kA);
    SlideSegment(kRoute, 2, {27, 0});
    SlidePoint(kRoute, 2, {25, 0});
    // A and its route are still what moves, so the slides have not left their own elements in the
    // selection.
    EXPECT_EQ(MoveSelection(Shift(-5, 0)).impacted, (Ids{kA, kRoute}));
}

TEST_F(Slides, GiveTheCallersSelectionBackWhenTheirMoveFails)
{
    AddBaseSheet();
    const int bystander = AddSymbol({0, 50});
    const Fitting fitting = AddFitting();
    Insert(fitting, kRoute, {20, 0});

    // Routes that lead nowhere cannot be stacked, which fails every move.
    const int stacking = AddPort(AddSymbol({0, -50}), {5, 0}, kX, 2);
    const Ids unfinished{AddRoute({}, stacking), AddRoute({}, stacking)};
    EditAddSelectedElement(bystander);
    EXPECT_EQ(SlideSymbol(fitting.symbol, {25, 0}).result, E_FAIL);
    EXPECT_EQ(Invert(fitting).result, E_FAIL);
    EXPECT_EQ(SlidePoint(AddRoute({{0, 80}, {9, 80}}), 1, {0, 82}).result, E_FAIL);

    for (const int route : unfinished) EditDeleteElement(route);
    // Moves work again once the unfinished routes are gone, and the bystander can only be impacted
    // if it is still selected.
    EXPECT_TRUE(MoveSelection(Shift(-5, 0)).impacted.Contains(bystander));
}

} // namespace
