/*
 * Checks the geometric helpers of routing against small hand-made sheets and literal coordinates.
 * Static calls read route ends, boxes, segments and points, and their results come back through
 * out-parameters beside an HRESULT. Several tests therefore fill those parameters beforehand or
 * reuse them, so that what a call replaces, keeps or adds shows. Calls with a null or unsuitable
 * argument go through IsRefused, which is given the sheet along with the result.
 */
#include "Fixture.h"
#include "ZemHostShapes.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemPathElement.h"

namespace {

using Services = ZemOrvRoutingServices;
using Toolbox = ZemOrvRoutingToolbox;

TEST(RouteEnds, FollowTheirConnectionPointsUnlessTheyHaveADirection)
{
    FacingSymbols sheet;
    const ZemIOrvRouteAccess_var route = sheet.Connect();
    // Turning the second symbol carries its left connection point from (90, 0) to (100, -10), and
    // its direction from left to down. The route end has no direction of its own, so both are read
    // from there.
    sheet.second->SetAngle(90);
    const ZemIOrvPortAccess_var start = route->GetExtremityA();
    start->SetOrientation(kUp);

    Point position;
    Vector direction;
    EXPECT_EQ(Toolbox::RetrieveRouteEndPosition(route, position), S_OK);
    EXPECT_TRUE(Near(position, {100, -10}));
    EXPECT_EQ(Toolbox::RetrieveRouteEndOrientation(route, direction), S_OK);
    EXPECT_TRUE(Near(direction, kDown));
    EXPECT_EQ(Toolbox::RetrieveRouteStartOrientation(route, direction), S_OK);
    // Compared exactly, since this direction was set on the extremity and overrides that of the
    // connection point; the rotated values above need a tolerance.
    EXPECT_EQ(direction, kUp);

    EXPECT_TRUE(Toolbox::IsExtremityA(start, route));
    // The connection point that the start is joined to counts as extremity A as well as the
    // extremity itself. The point at the other end, or an unconnected one on the same symbol, does
    // not.
    EXPECT_TRUE(Toolbox::IsExtremityA(MainPointOf(sheet.first.right), route));
    EXPECT_FALSE(Toolbox::IsExtremityA(MainPointOf(sheet.second.left), route));
    EXPECT_FALSE(Toolbox::IsExtremityA(MainPointOf(sheet.first.left), route));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    EXPECT_TRUE(IsRefused(sheet, Toolbox::RetrieveRouteStartPosition(nullptr, position)));
}

TEST(Toolbox, SnapsDirectionsWithDiagonalsTurningCounterClockwise)
{
    const std::pair<Vector, Vector> cases[] = {{{1, 1}, kUp},     {{-1, 1}, kLeft},  {{-1, -1}, kDown},
                                               {{1, -1}, kRight}, {{-5, -4}, kLeft}, {{4, -5}, kDown},
                                               {{0, 0}, kRight}};
    // Taken by value because the call changes the direction in place, while the cases are const.
    for (auto [direction, expected] : cases) {
        Toolbox::PickRightOrientation(direction);
        EXPECT_EQ(direction, expected);
    }
}

TEST(Toolbox, GrowsBoxesAndGivesFlatOnesAnArea)
{
    const Sheet sheet;
    const auto boxOf = [&](Point start, Point end) {
        Points corners{{9, 9}};
        EXPECT_EQ(Toolbox::GetBoundingBox(ZemHost::CreateLine(sheet.document, start, end), corners, 2), S_OK);
        return corners;
    };
    // The margin of 2 is added on every side, so 10 by 5 becomes 12 by 7. A box without width or
    // height gets 1 more on all sides, not just across the flat one: 10 by 0 becomes 13 by 3.
    EXPECT_EQ(boxOf({-10, -5}, {10, 5}), (Points{{-12, -7}, {12, -7}, {12, 7}, {-12, 7}}));
    EXPECT_EQ(boxOf({-10, 0}, {10, 0}), (Points{{-13, -3}, {13, -3}, {13, 3}, {-13, 3}}));
    EXPECT_EQ(boxOf({0, -5}, {0, 5}), (Points{{-3, -8}, {3, -8}, {3, 8}, {-3, 8}}));
    EXPECT_EQ(boxOf({0, 0}, {0, 0}), (Points{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}));
}

TEST(Toolbox, TellsBeyondWhichEndOfASegmentAPointLies)
{
    const struct {
        Point point;
        HRESULT result;
        Point nearest;
        int side;
    } cases[] = {
        {{2, 7}, S_OK, {}, -1}, {{10, -7}, S_OK, {}, -1}, {{1, 1}, E_FAIL, {2, 1}, 0}, {{11, 1}, E_FAIL, {10, 1}, 1}};
    for (const auto& expected : cases) {
        Point nearest;
        int side = -1;
        EXPECT_EQ(Toolbox::BelongsToSegment({2, 1}, {10, 1}, expected.point, nearest, side), expected.result);
        EXPECT_EQ(std::pair(nearest, side), std::pair(expected.nearest, expected.side));
    }
}

TEST(Toolbox, GivesEachInnerSegmentAsALineThroughItsMiddle)
{
    Sheet sheet;
    Points origins;
    ZemListValZemMathVector2D directions;
    const Points stairs{{0, 0}, {20, 0}, {20, 60}, {100, 60}, {100, 80}};
    EXPECT_EQ(Toolbox::GetExplicitConstraints(DrawRoute(sheet, stairs), origins, directions), S_OK);
    EXPECT_EQ(origins, (Points{{20, 30}, {60, 60}}));
    // Directions keep the length of their segment and are not normalised.
    EXPECT_EQ(directions, (ZemListValZemMathVector2D{{0, 60}, {80, 0}}));

    // A route of one or two segments has no inner segment, and adds nothing.
    for (const Points& route : {Points{{0, 0}, {20, 0}}, Points{{0, 0}, {20, 0}, {20, 60}}})
        EXPECT_EQ(Toolbox::GetExplicitConstraints(DrawRoute(sheet, route), origins, directions), S_OK);
    EXPECT_EQ(origins.Size(), 2);
    EXPECT_EQ(directions.Size(), 2);
    EXPECT_TRUE(IsRefused(sheet, Toolbox::GetExplicitConstraints(nullptr, origins, directions)));
}

TEST(Toolbox, CleansPolylines)
{
    // The second point lies within tolerance of the first and goes, as does the repeated (10, 0).
    // The overshoot to (12, 0) survives this pass and goes with the collinear ones.
    Points points{{0, 0}, {0, 1e-7}, {5, 0}, {12, 0}, {10, 0}, {10, 0}, {10, 5}};
    Toolbox::RemoveConfusionPoint(points);
    EXPECT_EQ(points, (Points{{0, 0}, {5, 0}, {12, 0}, {10, 0}, {10, 5}}));
    Toolbox::RemoveCollinearSegments(points);
    EXPECT_EQ(points, (Points{{0, 0}, {10, 0}, {10, 5}}));
}

TEST(RoutePoints, TheSegmentUnderAPointIsTheNearestThatItProjectsOn)
{
    Sheet sheet;
    const ZemIOrvRouteDescription_var route =
        DrawRoute(sheet, {{0, 0}, {40, 0}, {40, 3}, {20, 3}, {20, 20}, {90, 20}, {90, 1}, {60, 1}});
    // On a tie the later segment wins: (30, 1.5) is as near to 1 as to 3, and (40, 0) is the
    // corner of 1 and 2. (50, 0) projects on none within reach, and (10, -2.5) shows that a
    // distance equal to the tolerance is already too far.
    const std::pair<Point, int> cases[] = {{{30, 1}, 1}, {{30, 2}, 3}, {{30, 1.5}, 3},  {{40, 0}, 2}, {{10, 0}, 1},
                                           {{70, 0}, 7}, {{50, 0}, 0}, {{10, -2.5}, 0}, {{NAN, 0}, 0}};
    for (const auto& [point, number] : cases) {
        ZemOrvRouteSegment segment;
        EXPECT_EQ(Services::RetrieveRouteSegmentFromPoint(point, route, &segment, 2.5), number != 0 ? S_OK : E_FAIL);
        EXPECT_EQ(segment.GetID(), number) << point;
    }
    EXPECT_TRUE(IsRefused(sheet, Services::RetrieveRouteSegmentFromPoint({}, route, nullptr, 1)));
}

TEST(RoutePoints, AreShiftedByThePositionOfTheViewOnAPath)
{
    Sheet sheet{{.position = {100, 50}}};
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{0, 0}, {10, 0}, {10, 5}});
    Points points{{9, 9}};

    EXPECT_EQ(Services::GetRouteDescription(route, {sheet.view, sheet.root}, points), S_OK);
    // The earlier content of the list is replaced, and each point is moved by (100, 50).
    EXPECT_EQ(points, (Points{{100, 50}, {110, 50}, {110, 55}}));
    EXPECT_TRUE(IsRefused(sheet, Services::GetRouteDescription(route, {sheet.root}, points)));
}

TEST(RoutePoints, InLineWithTheirNeighboursAreRemoved)
{
    Sheet sheet{{.scale = 2}};
    const ZemIOrvRoute_var bent = DrawRoute(sheet, {{0, 0}, {5, 0}, {10, 0}, {10, 5}});
    const ZemIOrvRoute_var straight = DrawRoute(sheet, {{0, 0}, {5, 0}, {10, 0}});

    EXPECT_EQ(Services::RemoveRouteCollinearSegments(bent), S_OK);
    // The scale of 2 doubles the drawn coordinates, so the corner drawn at (10, 0) is read at (20,
    // 0).
    EXPECT_EQ(PointsOf(bent), (Points{{0, 0}, {20, 0}, {20, 10}}));
    EXPECT_EQ(Services::RemoveRouteCollinearSegments(straight), S_OK);
    EXPECT_EQ(PointsOf(straight), (Points{{0, 0}, {20, 0}}));
    // S_FALSE tells that a route with just its two ends had nothing to remove.
    EXPECT_EQ(Services::RemoveRouteCollinearSegments(AddRoute(sheet, {0, 0}, kRight, {9, 0}, kLeft)), S_FALSE);
    EXPECT_TRUE(IsRefused(
        sheet, Services::RemoveRouteCollinearSegments(DrawRoute(sheet, {{0, 0}, {9, 0}}, OrvVisuMode::Automatic))));
}

} // namespace
