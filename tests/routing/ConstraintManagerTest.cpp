/*
 * Checks how constraints are added to a route, moved, refused and matched to segments. A
 * constraint holds a line, given by an origin and a direction, and belongs to a numbered segment;
 * moving it shifts the line and, where the segment can follow, the polyline with it. Segments,
 * points and constraints are all counted from 1, and an index of 0 given for a new constraint
 * stands for the end of the list.
 */
#include "Fixture.h"
#include "ZemOrvRoutingToolbox.h"
#include "support/EventLog.h"

namespace {

// Six points give five segments, of which 2, 3 and 4 are the inner ones.
const Points kStairs{{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 40}, {60, 40}};

TEST(ConstraintManager, AddsAConstraintAndMovesItsSegment)
{
    for (const double scale : {1.0, 2.0}) {
        const FacingSymbols sheet{{.scale = scale}};
        const ZemIOrvRoute_var route = sheet.Connect();
        const ZemIOrvRouteConstraintManager_var manager = route;

        // The manager takes its points divided by the scale of the view, while PointsOf gives 40
        // at either scale. At scale 2 the point passed is (25, 20).
        ASSERT_EQ(manager->AddConstraint(Point{50, 40} / scale, kRight * 5, 0), S_OK);
        Points expected = PointsOf(route);
        ASSERT_EQ(ConstrainedSegmentsOf(route), ZemRawCollint{3});
        EXPECT_EQ(expected[3].y, 40);

        EXPECT_EQ(manager->MoveConstrainedSegment(ConstraintsOf(route)[1], Point{77, 26} / scale), S_OK);
        // Segment 3 is horizontal and lies between points 3 and 4, so only their y goes from 40 to
        // 26; the 77 has no effect on the polyline.
        expected[3].y = expected[4].y = 26;
        EXPECT_TRUE(Near(PointsOf(route), expected));
    }
}

// Each case has one reason why the segment stays put: 1 and 5 are the end segments, 0 and -1 are
// no segments at all, the fifth case has a line without direction, and the last a route that is
// not automatic. The call still succeeds and moves the line.
TEST(ConstraintManager, MovesOnlyTheLineWhenNoInnerSegmentCanFollow)
{
    const struct {
        int segment;
        Vector direction;
        OrvVisuMode mode;
    } cases[] = {
        {1, kRight, OrvVisuMode::Automatic},  {5, kRight, OrvVisuMode::Automatic}, {0, kRight, OrvVisuMode::Automatic},
        {-1, kRight, OrvVisuMode::Automatic}, {3, {}, OrvVisuMode::Automatic},     {2, kUp, OrvVisuMode::WayPoints},
    };
    for (const auto& [segment, direction, mode] : cases) {
        const Sheet sheet;
        const ZemIOrvRoute_var route = DrawRoute(sheet, kStairs, OrvVisuMode::Automatic);
        ConstrainSegments(route, {segment});
        const ZemIOrvRouteVectorConstraint_var constraint = ConstraintsOf(route)[1];
        constraint->SetVector({}, direction);
        // The mode is changed only after the segment was constrained, and the polyline is read
        // after that, so the comparison covers the move alone.
        DescriptionOf(route)->SetVisuMode(mode);
        const Points before = PointsOf(route);

        EXPECT_EQ(ConstraintManagerOf(route)->MoveConstrainedSegment(constraint, {5, 3}), S_OK);

        EXPECT_EQ(PointsOf(route), before) << segment;
        Point origin;
        Vector kept;
        constraint->GetVector(origin, kept);
        // The origin becomes the given point and the direction is kept, even when it is zero.
        EXPECT_EQ(std::pair(origin, kept), std::pair(Point(5, 3), direction));
    }
}

TEST(ConstraintManager, RefusesAndChangesNothing)
{
    Sheet sheet;
    const ZemIOrvRouteConstraintManager_var manager = DrawRoute(sheet, kStairs, OrvVisuMode::Automatic);
    ConstrainSegments(manager, {3});
    const ZemBaseUnknown_var listed = ConstraintsOf(manager)[1];
    const std::string before = sheet.Dump();

    ZemIOrvRouteVectorConstraint_var constraint;
    // With one constraint listed, 1 is the only valid index; these are its neighbours on both
    // sides.
    for (const int index : {0, 2}) EXPECT_TRUE(IsRefused(sheet, manager->GetConstraint(index, constraint)));
    EXPECT_TRUE(IsRefused(sheet, manager->RemoveConstraint(sheet.root)));
    // Adding at index 2 is refused although it would directly follow the only constraint; the end
    // of the list has to be asked for with 0.
    EXPECT_TRUE(IsRefused(sheet, manager->AddConstraint({}, kUp, 2)));
    EXPECT_TRUE(IsRefused(sheet, manager->AddConstraint({NAN, 0}, kUp, 0)));
    EXPECT_TRUE(IsRefused(sheet, manager->MoveConstrainedSegment(sheet.root, {})));
    EXPECT_TRUE(IsRefused(sheet, manager->MoveConstrainedSegment(listed, {0, INFINITY})));
    EXPECT_EQ(sheet.Dump(), before);

    // A constraint of another route is not this route's to move: it would shift this route's segment of that number
    // and tell this route, while the line of the other moved off its segment unannounced.
    const ZemIOrvRouteConstraintManager_var other = DrawRoute(sheet, kStairs, OrvVisuMode::Automatic);
    ConstrainSegments(other, {3});
    const std::string withOther = sheet.Dump();
    // The log is opened after the second route is drawn, so it can only hold events from the
    // refused move.
    EventLog events{sheet.root};
    EXPECT_TRUE(IsRefused(sheet, manager->MoveConstrainedSegment(ConstraintsOf(other)[1], {0, 7})));
    EXPECT_EQ(sheet.Dump(), withOther);
    EXPECT_EQ(events.Take(), EventLog::List{});

    Stored(sheet.root, "version").SetInteger(1);
    EXPECT_TRUE(IsRefused(sheet, manager->AddConstraint({}, kUp, 0)));
    EXPECT_TRUE(IsRefused(sheet, manager->MoveConstrainedSegment(listed, {})));
    // The stored version has changed since the dumps were taken, so the list of constraints is
    // compared instead.
    EXPECT_EQ(ConstraintsOf(manager), Objects{listed});
}

TEST(ConstraintMatching, FindsTheConstraintOfASegmentOrThePlaceForOne)
{
    const Sheet sheet;
    const ZemIOrvRoute_var route = DrawRoute(sheet, kStairs, OrvVisuMode::Automatic);
    ConstrainSegments(route, {3, 5});
    const Objects listed = ConstraintsOf(route);
    const struct {
        int segment;
        ZemBaseUnknown_var constraint;
        // With segments 3 and 5 constrained, a new constraint for segment 2 goes first, at 1, and
        // one for 3 or 4 goes between the two, at 2. Behind the constraint of segment 5 there is
        // none left to insert before, which gives 0.
        int index;
    } cases[] = {{2, nullptr, 1}, {3, listed[1], 2}, {4, nullptr, 2}, {5, listed[2], 0}};

    for (const auto& expected : cases) {
        // Both points are left empty, so the match can rest only on the segment number.
        const ZemOrvRouteSegment segment{{}, {}, expected.segment};
        ZemIOrvRouteVectorConstraint_var constraint;
        // Starts at a value that no case expects, so an index that was never written cannot pass
        // for the 0 of the last case.
        int index = -1;
        // A segment without a constraint is no error: the call succeeds and the result stays null.
        EXPECT_EQ(ZemOrvRoutingToolbox::GetAssociatedConstraint(route, segment, constraint), S_OK);
        EXPECT_EQ(ZemOrvRoutingToolbox::GetIDForNewConstraint(route, segment, index), S_OK);
        EXPECT_EQ(constraint, expected.constraint);
        EXPECT_EQ(index, expected.index);
    }
}

} // namespace
