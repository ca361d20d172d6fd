/*
 * Lays link paths between two directed ends and checks the corners that come out, both for fresh
 * links and for links whose segments were dragged. Lay sets the ends and recomputes; Drag moves a
 * handle, resets the state and recomputes; both return the resulting points. A link carries its
 * shape from one call to the next, so many tests depend on the order of their calls, and a new
 * Link is made where no earlier shape may play a part. DraggedZ and KeptS supply links that
 * already have a shape to keep. The last test mixes such edits at random and checks only what must
 * hold for any path.
 */
#include "ZemOrvWayPointLinkRep.h"
#include "ZemViewer.h"
#include "support/Geometry.h"

#include <random>

namespace {

using enum OrvDirectionCode;
using Link = ZemOrvWayPointLinkRep;

constexpr OrvDirectionCode kDirections[] = {Left, Up, Right, Down};

// The direction is the one in which the path leaves that end, so an end with Left is reached from
// its left side.
OrvLinkEnd End(float x, float y, OrvDirectionCode direction)
{
    return {{x, y}, direction, false};
}

Vector UnitVector(OrvDirectionCode direction)
{
    return {direction == Right  ? 1.
            : direction == Left ? -1.
                                : 0.,
            direction == Up     ? 1.
            : direction == Down ? -1.
                                : 0.};
}

Points PointsOf(const ZemOrvBaseLinkRep& link)
{
    float* handedOut = nullptr;
    int count = -1;
    link.GetPoints(handedOut, count);
    // The caller owns the array handed out, and the unique_ptr frees it with delete[]. It holds
    // count pairs of x and y, so point i sits at 2 * i and 2 * i + 1.
    const std::unique_ptr<float[]> values{handedOut};
    Points points;
    for (int i = 0; i < count; ++i) points.Append({values[2 * i], values[2 * i + 1]});
    return points;
}

Points Lay(ZemOrvBaseLinkRep& link, OrvLinkEnd start, OrvLinkEnd end)
{
    // ComputePath works from the ends just set. It answers S_OK even when the ends allow no path,
    // so callers have to look for an empty list.
    link.SetExtremities(start, end);
    EXPECT_EQ(link.ComputePath(), S_OK);
    return PointsOf(link);
}

Points Drag(Link& link, int handle, float x, float y)
{
    // The move has to come before the recomputation that turns it into points. On a vertical
    // segment only x counts and on a horizontal one only y, so callers pass any value for the
    // other.
    link.MoveHandle(handle, x, y);
    link.ResetState();
    link.ComputePath();
    return PointsOf(link);
}

std::optional<Point> HandleOf(const Link& link, int handle)
{
    float x = 0;
    float y = 0;
    return link.GetHandlePosition(handle, x, y) ? std::optional{Point{x, y}} : std::nullopt;
}

/// A Z from (0, 0) to (100, 50) whose middle segment has been dragged to x = 30.
Link DraggedZ()
{
    Link link;
    Lay(link, End(0, 0, Right), End(100, 50, Left));
    // Handle 1 is the middle of the second segment, which a fresh path puts halfway, at x = 50.
    Drag(link, 1, 30, 0);
    return link;
}

/// An S from (0, 0) to (-100, 60) with its corners at x = 10, y = 30 and x = -110, made one to keep.
Link KeptS()
{
    Link link;
    Lay(link, End(0, 0, Right), End(-100, 60, Left));
    // The segment is already at x = 10, so this drag moves nothing. It only turns the computed
    // shape into one that the link keeps when its ends move.
    Drag(link, 1, 10, 0);
    return link;
}

/// The orthogonal path on its own, which keeps its segments where it can.
struct PlainLink final : ZemOrvOrthogonalLinkRep {
    // Without handles nothing can be dragged, so a PlainLink changes shape only through its ends.
    int GetNbHandles() const override { return 0; }
    bool GetHandlePosition(int, float&, float&) const override { return false; }
    void MoveHandle(int, float, float) override {}
};

} // namespace

TEST(LinkPath, ShapeFollowsFromTheDirectionsAndTheSideOfTheEnd)
{
    // Only the inner corners are listed; the start is at the origin. The stub at an end is 10
    // long: Left to Left takes the smaller x less 10, so an end at x = -100 gives -110. Ends that
    // face each other meet halfway, at x = -50 or y = -30. Ends that face apart need four corners.
    // Ends at right angles need one corner where both directions allow it, otherwise three. Two
    // equal corners in a row are a segment without length, which stays in the path.
    const struct {
        OrvDirectionCode start;
        OrvLinkEnd end;
        Points corners;
    } cases[] = {
        {Left, End(100, 60, Left), {{-10, 0}, {-10, 60}}},
        {Left, End(-100, 60, Left), {{-110, 0}, {-110, 60}}},
        {Right, End(100, 60, Right), {{110, 0}, {110, 60}}},
        {Right, End(-100, 60, Right), {{10, 0}, {10, 60}}},
        {Up, End(100, 60, Up), {{0, 70}, {100, 70}}},
        {Up, End(100, -60, Up), {{0, 10}, {100, 10}}},
        {Down, End(100, 60, Down), {{0, -10}, {100, -10}}},
        {Down, End(100, -60, Down), {{0, -70}, {100, -70}}},
        {Left, End(-100, 60, Right), {{-50, 0}, {-50, 60}}},
        {Left, End(100, 60, Right), {{-10, 0}, {-10, 30}, {110, 30}, {110, 60}}},
        {Down, End(100, -60, Up), {{0, -30}, {100, -30}}},
        {Down, End(100, 60, Up), {{0, -10}, {50, -10}, {50, 70}, {100, 70}}},
        {Left, End(-100, 60, Down), {{-100, 0}}},
        {Left, End(-100, 0, Down), {{-100, 0}}},
        {Left, End(-100, -60, Down), {{-50, 0}, {-50, -70}, {-100, -70}}},
        {Left, End(-10, 60, Down), {{-10, 0}, {-10, 50}, {-10, 50}}},
        {Right, End(100, 0, Down), {{50, 0}, {50, -10}, {100, -10}}},
        {Right, End(100, -60, Up), {{100, 0}}},
        {Right, End(100, -10, Up), {{50, 0}, {50, 0}, {100, 0}}},
        {Right, End(-100, 60, Up), {{10, 0}, {10, 70}, {-100, 70}}},
        {Up, End(100, 60, Left), {{0, 60}}},
        {Up, End(100, -60, Left), {{0, 10}, {50, 10}, {50, -60}}},
    };
    for (const auto& [start, end, corners] : cases) {
        Points expected = corners;
        // The list counts from 1, so this puts the start before the first corner.
        expected.InsertAt(1, {0, 0});
        expected.Append({end.point.x, end.point.y});
        Link link;
        EXPECT_TRUE(Near(Lay(link, End(0, 0, start), end), expected));
    }
}

TEST(LinkPath, EveryPairOfDirectionsGivesAnOrthogonalPathThatLeavesBothEndsTheirWay)
{
    for (const OrvDirectionCode start : kDirections) {
        for (const OrvDirectionCode end : kDirections) {
            // The last two targets are only 4 away along one axis, less than a stub of 10.
            for (const OrvLinkPoint to : {OrvLinkPoint{83, 41}, {-83, 41}, {83, -41}, {-83, -41}, {4, 60}, {60, -4}}) {
                Link link;
                const Points points = Lay(link, End(0, 0, start), End(to.x, to.y, end));
                SCOPED_TRACE(testing::Message() << int(start) << " to " << int(end) << ": " << points);
                EXPECT_TRUE(IsAxisParallel(points));
                EXPECT_EQ(points.First(), Point(0, 0));
                EXPECT_EQ(points.Last(), Point(to.x, to.y));
                EXPECT_EQ((points[2] - points[1]).Normalized(), UnitVector(start));
                // Taken backwards from the last point, the final segment shows the direction in
                // which the path leaves the end.
                EXPECT_EQ((points[points.Size() - 1] - points.Last()).Normalized(), UnitVector(end));
            }
        }
    }
}

TEST(LinkPath, EndsTooCloseOrWithoutDirectionGiveNoPathAndEqualEndsAreMovedApart)
{
    Link link;
    EXPECT_TRUE(Lay(link, End(0, 0, Left), End(100, 1, None)).IsEmpty());
    // These ends are 1 apart on both axes, and the box shrinks to the start point. Its values are
    // the least and greatest x, then the least and greatest y.
    EXPECT_TRUE(Lay(link, End(5, 6, Left), End(6, 7, Right)).IsEmpty());
    EXPECT_EQ(link.GetNbHandles(), 0);
    std::array<float, 4> box{};
    link.GetBoundingBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(box, (std::array<float, 4>{5, 5, 6, 6}));

    // The same call made twice moves the end 10 to the right, then 10 to the left, so the outcome
    // depends on what the link held before. In the second path the stubs reach from x = -15 to 15,
    // which is the box checked next.
    EXPECT_EQ(Lay(link, End(5, 6, Right), End(5, 6, Left)).Last(), Point(15, 6));
    EXPECT_EQ(Lay(link, End(5, 6, Right), End(5, 6, Left)).Last(), Point(-5, 6));
    link.GetBoundingBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(box, (std::array<float, 4>{-15, 15, 6, 6}));
}

TEST(LinkPath, PlainPathKeepsItsSegmentsUntilTheEndsSwapSides)
{
    PlainLink link;
    Lay(link, End(0, 0, Left), End(100, 60, Right));
    // The middle segment stays at y = 30, where the first end at y = 60 had put it, though a fresh
    // path would now have it at 45. Once the end lies to the left the two ends face each other,
    // and the path is laid anew.
    EXPECT_TRUE(Near(Lay(link, End(0, 0, Left), End(100, 90, Right)),
                     {{0, 0}, {-10, 0}, {-10, 30}, {110, 30}, {110, 90}, {100, 90}}));
    EXPECT_TRUE(Near(Lay(link, End(0, 0, Left), End(-100, 90, Right)), {{0, 0}, {-50, 0}, {-50, 90}, {-100, 90}}));

    // An end that is dragged onto the other one keeps its x.
    EXPECT_EQ(Lay(link, End(0, 0, Left), End(0, 0, Right)).Last(), Point(-100, 0));
    EXPECT_EQ(Lay(link, End(-100, 0, Left), End(-100, 0, Right)).First(), Point(0, 0));
}

TEST(LinkPath, HandlesAreTheCornersAndTheMiddlesOfInnerSegments)
{
    Link link = KeptS();
    // Corners and middles alternate, so even handles are corners and odd ones are middles: handle
    // 1 moves the second segment, 3 the third and 5 the fourth. Six points give 4 corners and 3
    // inner segments, which makes 7 handles.
    const Points handles{{10, 0}, {10, 15}, {10, 30}, {-50, 30}, {-110, 30}, {-110, 45}, {-110, 60}};
    ASSERT_EQ(link.GetNbHandles(), handles.Size());
    // Handles count from 0 but the list counts from 1.
    for (int handle = 0; handle < handles.Size(); ++handle) EXPECT_EQ(HandleOf(link, handle), handles[handle + 1]);
    EXPECT_EQ(link.GetNbSegmentHandles(), 3);

    // The extra handle raises the count to 8, yet number 7 has no position and cannot be dragged.
    // Corner handles have a position, but dragging them changes nothing either.
    link.SetExtraEndHandle(true);
    EXPECT_EQ(link.GetNbHandles(), 8);
    const Points before = PointsOf(link);
    for (const int handle : {-3, -1, 7, 9}) EXPECT_FALSE(HandleOf(link, handle));
    for (const int handle : {-3, -1, 0, 2, 7, 9}) EXPECT_EQ(Drag(link, handle, 77, 88), before);
    EXPECT_TRUE(Near(Drag(link, 3, 77, 20), {{0, 0}, {10, 0}, {10, 20}, {-110, 20}, {-110, 60}, {-100, 60}}));
}

TEST(LinkPath, AStraightPathHasOneHandleAtItsMiddle)
{
    Link link;
    Lay(link, End(0, 0, Right), End(100, 0, Left));
    EXPECT_EQ(link.GetNbHandles(), 1);
    OrvLinkPoint middle;
    EXPECT_TRUE(link.GetSegmentHandlePosition(0, middle.x, middle.y));
    EXPECT_EQ(middle, (OrvLinkPoint{50, 0}));
    EXPECT_FALSE(link.GetSegmentHandlePosition(1, middle.x, middle.y));
}

TEST(LinkPath, ASegmentWithoutLengthIsDraggedAcrossTheSegmentsBesideIt)
{
    // A segment without length has no direction of its own, so its neighbours decide. Between two
    // vertical segments the drag to (20, 30) uses only y = 30; between two horizontal ones the
    // drag to (70, 5) uses only x = 70.
    const struct {
        OrvLinkEnd start;
        OrvLinkEnd end;
        Point dragTo;
        Points dragged;
    } cases[] = {
        {End(0, 0, Up), End(0, -60, Down), {20, 30}, {{0, 0}, {0, 30}, {0, 30}, {0, -70}, {0, -70}, {0, -60}}},
        {End(0, 0, Right), End(100, -10, Up), {70, 5}, {{0, 0}, {70, 0}, {70, 0}, {100, 0}, {100, -10}}},
    };
    for (const auto& [start, end, dragTo, dragged] : cases) {
        Link link;
        Lay(link, start, end);
        EXPECT_EQ(link.GetSegmentLength(2), 0);
        EXPECT_TRUE(Near(Drag(link, 1, dragTo.x, dragTo.y), dragged)) << dragged;
    }
}

TEST(LinkPath, ADraggedSegmentStaysWhenOneEndMovesAndGoesAlongWithBoth)
{
    Link link = DraggedZ();
    EXPECT_TRUE(Near(Lay(link, End(0, 0, Right), End(140, 70, Left)), {{0, 0}, {30, 0}, {30, 70}, {140, 70}}));
    // Both ends move by (5, 8), so the dragged segment goes along from x = 30 to 35. In the next
    // call they move by different amounts, and it stays at 35.
    EXPECT_TRUE(Near(Lay(link, End(5, 8, Right), End(145, 78, Left)), {{5, 8}, {35, 8}, {35, 78}, {145, 78}}));
    EXPECT_TRUE(Near(Lay(link, End(7, 9, Right), End(155, 98, Left)), {{7, 9}, {35, 9}, {35, 98}, {155, 98}}));

    // Zero way points discard the dragged shape, so the segment returns to halfway: (7 + 155) / 2
    // = 81.
    link.SetNbWayPoints(0);
    EXPECT_TRUE(Near(Lay(link, End(7, 9, Right), End(155, 98, Left)), {{7, 9}, {81, 9}, {81, 98}, {155, 98}}));
}

TEST(LinkPath, ATurnedEndGetsAStubAndTurningItBackRestoresTheShape)
{
    Link link = DraggedZ();
    const Points shape = PointsOf(link);
    // The stub of 10 is put before the kept shape, whose segment at x = 30 does not move. The stub
    // is not kept, so the old direction gives back exactly the old points.
    EXPECT_TRUE(
        Near(Lay(link, End(0, 0, Down), End(100, 50, Left)), {{0, 0}, {0, -10}, {30, -10}, {30, 50}, {100, 50}}));
    EXPECT_EQ(Lay(link, End(0, 0, Right), End(100, 50, Left)), shape);
    EXPECT_TRUE(Near(Lay(link, End(0, 0, Right), End(100, 50, Up)), {{0, 0}, {30, 0}, {30, 60}, {100, 60}, {100, 50}}));
    EXPECT_EQ(Lay(link, End(0, 0, Right), End(100, 50, Left)), shape);
}

TEST(LinkPath, AShortPathThatNoLongerFitsIsReplacedUntilItFitsAgain)
{
    Link link = DraggedZ();
    const Points shape = PointsOf(link);
    // A start at x = 40 that leaves to the right cannot reach the segment at x = 30 without
    // running back. A fresh path with its middle at x = 70 stands in, while the link still holds
    // the dragged shape for the next call.
    EXPECT_TRUE(Near(Lay(link, End(40, 0, Right), End(100, 50, Left)), {{40, 0}, {70, 0}, {70, 50}, {100, 50}}));
    EXPECT_EQ(Lay(link, End(0, 0, Right), End(100, 50, Left)), shape);
    EXPECT_TRUE(Near(Lay(link, End(0, 0, Left), End(100, 50, Left)), {{0, 0}, {-10, 0}, {-10, 50}, {100, 50}}));
}

TEST(LinkPath, AnEndPushesTheNextSegmentOfALongPathAheadOfIt)
{
    Link link = KeptS();
    // The second segment would be at x = 10, behind the start, so it moves to 40 + 10 = 50 and the
    // rest keeps its shape.
    EXPECT_TRUE(Near(Lay(link, End(40, 0, Right), End(-100, 60, Left)),
                     {{40, 0}, {50, 0}, {50, 30}, {-110, 30}, {-110, 60}, {-100, 60}}));
    // At the other end the segment moves from x = -110 only as far as the end itself, without a
    // stub, so the last two points are equal.
    EXPECT_TRUE(Near(Lay(link, End(40, 0, Right), End(-115, 60, Left)),
                     {{40, 0}, {50, 0}, {50, 30}, {-115, 30}, {-115, 60}, {-115, 60}}));
}

TEST(LinkPath, SegmentsThatRunBackCloseBesideEachOtherAreMerged)
{
    // The vertical segments run up to y = 100 and down again, that far apart.
    const auto pathWithHairpin = [](float width, float scale) {
        Link link = KeptS();
        link.SetScales(scale, scale);
        // The drags bring the third segment to y = 100 and the fourth to x = 10 + width. Moving
        // the end to (100, 60) then leaves the hairpin: up at x = 10, down at x = 10 + width.
        Drag(link, 3, 0, 100);
        Drag(link, 5, 10 + width, 0);
        return Lay(link, End(0, 0, Right), End(100, 60, Left));
    };
    const Points merged{{0, 0}, {10, 0}, {10, 60}, {100, 60}};
    EXPECT_TRUE(Near(pathWithHairpin(2, 1), merged));
    // The distance at which segments merge grows with the scale: 4 apart stays at scale 1 and is
    // merged at scale 2.
    EXPECT_EQ(pathWithHairpin(4, 1).Size(), 6);
    EXPECT_TRUE(Near(pathWithHairpin(4, 2), merged));
}

TEST(LinkPath, ALoopOnTheFirstOrLastSegmentKeepsThatEnd)
{
    Link atStart = KeptS();
    // The path first goes right to x = 10, then back to x = 5 only 2 higher. The merged segment
    // takes y = 0 from the start; at the other end, y = 58 gives way to the end's y = 60.
    // Otherwise the path would come off its ends.
    Drag(atStart, 3, 0, 2);
    Drag(atStart, 5, 5, 0);
    EXPECT_TRUE(Near(Lay(atStart, End(0, 0, Right), End(100, 60, Left)), {{0, 0}, {5, 0}, {5, 60}, {100, 60}}));

    Link atEnd = KeptS();
    Drag(atEnd, 3, 0, 58);
    EXPECT_TRUE(Near(Lay(atEnd, End(0, 0, Right), End(100, 60, Left)), {{0, 0}, {10, 0}, {10, 60}, {100, 60}}));
}

TEST(LinkPath, TinyStepsGoOnlyWhileTheKeyIsHeld)
{
    const auto pathWithStep = [] {
        Link link = KeptS();
        // This leaves a step of 2 at y = 30, from x = 10 to 12, with both vertical segments
        // running upwards, so it is not a hairpin.
        Drag(link, 5, 12, 0);
        return Lay(link, End(0, 0, Right), End(100, 60, Left));
    };
    EXPECT_EQ(pathWithStep().Size(), 6);
    // The link is never handed this viewer, so the key state reaches it by way of the viewer that
    // exists at the time. The path is checked without a viewer, with one that has had no key
    // event, and with the key pressed.
    ZemViewer viewer;
    EXPECT_EQ(pathWithStep().Size(), 6);
    viewer.GetVizViewer().SetKeyboardEvent({ZemKeyboardEvent::kPressed});
    EXPECT_TRUE(Near(pathWithStep(), {{0, 0}, {10, 0}, {10, 60}, {100, 60}}));
}

TEST(LinkPath, AJogShorterThanTheSnapRightAfterTheStartGoesWhenAnEndTurns)
{
    // The end turns up below the start: its stub of 10 leaves a jog of 1.5 after the first segment, which goes, or one
    // of 10, which stays.
    const std::pair<Point, Points> cases[] = {
        {{100, -8.5}, {{0, 0}, {100, 0}, {100, -8.5}}},
        {{100, -20}, {{0, 0}, {30, 0}, {30, -10}, {100, -10}, {100, -20}}},
    };
    for (const auto& [end, expected] : cases) {
        Link link = DraggedZ();
        // When the jog goes, the long segment returns to y = 0 and the last segment is 8.5 long
        // instead of 10, so the end itself does not move.
        EXPECT_TRUE(Near(Lay(link, End(0, 0, Right), End(end.x, end.y, Up)), expected)) << end;
    }
}

TEST(LinkPath, GivenWayPointsStartAtTheOrigin)
{
    Link link;
    Lay(link, End(-40, -30, Right), End(100, 50, Down));
    // Only a number is given, so both points lie at (0, 0) and the path has to pass through the
    // origin on its way. It shows after the next ComputePath.
    link.SetNbWayPoints(2);
    link.ComputePath();
    EXPECT_TRUE(Near(PointsOf(link), {{-40, -30}, {0, -30}, {0, 0}, {100, 0}, {100, 50}}));
}

TEST(LinkPath, ControlPointsAreKeptAsACopy)
{
    Link link;
    const float given[] = {1, 2, 3, 4};
    // The count is in points, so 2 stands for four floats.
    link.SetControlPoints(given, 2);
    float* handedOut = nullptr;
    int count = 0;
    link.GetControlPoints(handedOut, count);
    const std::unique_ptr<float[]> copy{handedOut};
    ASSERT_EQ(count, 2);
    EXPECT_TRUE(std::equal(given, given + 4, copy.get()));

    link.SetControlPoints(nullptr, 2);
    link.GetControlPoints(handedOut, count);
    // The variable still held the address of the first array, so a null pointer here can only come
    // from the second call.
    EXPECT_EQ(handedOut, nullptr);
}

TEST(LinkPath, StaysOrthogonalAndOnItsEndsUnderRandomEdits)
{
    // The fixed seed repeats the same numbers on each run, so an edit number in a failure message
    // can be found again.
    std::mt19937 random{7};
    // Coordinates are even numbers from 0 to 30, small enough for stubs of 10 to collide often.
    // The end's x is shifted by 0.5, so the two ends never coincide and are never moved apart,
    // which the checks on the first and last points rely on.
    const auto coordinate = [&] { return static_cast<float>(random() % 16) * 2; };
    const auto anyEnd = [&](float shift) {
        return OrvLinkEnd{{coordinate() + shift, coordinate()}, kDirections[random() % 4], false};
    };
    ZemViewer viewer;
    Link link;
    OrvLinkEnd start = anyEnd(0);
    OrvLinkEnd end = anyEnd(0.5f);
    for (int edit = 0; edit < 5000; ++edit) {
        // Every 50 edits the kept shape is dropped, so fresh paths are tried too.
        if (edit % 50 == 0) link.SetNbWayPoints(0);
        viewer.GetVizViewer().SetKeyboardEvent({static_cast<int>(random() % 2)});
        if (random() % 2) start = anyEnd(0);
        if (random() % 2) end = anyEnd(0.5f);
        const Points points = Lay(link, start, end);
        if (points.IsEmpty()) continue;
        ASSERT_TRUE(IsAxisParallel(points)) << edit;
        ASSERT_EQ(points.First(), Point(start.point.x, start.point.y)) << edit;
        ASSERT_EQ(points.Last(), Point(end.point.x, end.point.y)) << edit;
        // The handle may be a corner or out of range, which must do no harm. The dragged path
        // itself is not checked here; its effect shows in the next Lay.
        if (random() % 4 == 0) Drag(link, static_cast<int>(random() % 8), coordinate(), coordinate());
    }
}
