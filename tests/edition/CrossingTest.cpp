/*
 * Checks what happens where routes cross or share their way: gaps that open one route at a
 * crossing, and chamfers that cut corners where routes part. The gap tests set the visualization
 * parameters, add routes, have the crossings computed, then read the gaps and the pieces left
 * between them. The chamfer tests set a size in the view parameters and use Move, often with
 * nothing to move, to have chamfers put on or taken off. Both depend on the settings being made
 * before the computation.
 */
#include "ExplicitEditor.h"

#include <numbers>

namespace {

struct Pieces {
    Points points;
    Ids counts;
};

// The points of the pieces come in one flat list, and the counts say how to divide it: {2, 2}
// means the first two points form one piece and the next two another.
Pieces PiecesOf(const Editor& editor, int route)
{
    Pieces pieces;
    EXPECT_EQ(editor.EditGetVisualizationRoute(route, pieces.points, pieces.counts), S_OK);
    return pieces;
}

/// Each gap as a point: its segment, and its position there.
Points GapsOf(const Editor& editor, int route)
{
    Ids segments;
    ZemRawColldouble positions;
    EXPECT_EQ(editor.EditGetRouteIntersections(route, segments, positions), S_OK);
    Points gaps;
    // The position is a fraction of the segment's length: a crossing at x = 5 on a segment from 0
    // to 20 gives {1, 0.25}.
    for (int rank = 1; rank <= segments.Size(); ++rank) gaps.Append({1.0 * segments[rank], positions[rank]});
    return gaps;
}

TEST(Gaps, TheRuleSaysWhichRouteIsCut)
{
    // Rule 0 cuts neither route, rule 1 the vertical one and rule 2 the horizontal one.
    for (const int rule : {0, 1, 2}) {
        Editor editor;
        editor.EditSetVisualizationParameters(1, rule, 1, 0);
        const int horizontal = editor.AddRoute({{0, 0}, {20, 0}});
        const int vertical = editor.AddRoute({{5, -10}, {5, 10}});
        EXPECT_EQ(editor.Move({}, {}).impacted, Ids{});

        // The first round reads what the move computed, the second what an explicit computation
        // gives, and the two must agree.
        for (int computation = 0; computation < 2; ++computation) {
            EXPECT_TRUE(Near(PiecesOf(editor, vertical).points,
                             rule == 1 ? Points{{5, -10}, {5, -1}, {5, 1}, {5, 10}} : editor.PointsOf(vertical)));
            EXPECT_EQ(PiecesOf(editor, vertical).counts, (rule == 1 ? Ids{2, 2} : Ids{2}));
            EXPECT_TRUE(Near(GapsOf(editor, horizontal), rule == 2 ? Points{{1, 0.25}} : Points{}));
            editor.EditComputeRouteIntersections();
        }
    }
}

TEST(Gaps, GoByTheMainDirectionOfEachSegment)
{
    // A segment at 30 degrees is mainly horizontal; one at exactly 45 degrees counts as vertical.
    const double rise30 = 10 * std::tan(std::numbers::pi / 6);
    // The slanted routes cross the flat one at (10, 0), far from the ends, so only direction and
    // rule decide. When both are horizontal, rule 1 still cuts the first, while rule 2 finds no
    // vertical to cut for.
    const struct {
        const char* name;
        Points other;
        int rule;
        int gapsOfFlat;
        int gapsOfOther;
    } cases[] = {
        {"both horizontal, the first is cut", {{0, -rise30}, {20, rise30}}, 1, 1, 0},
        {"both horizontal, neither is vertical", {{0, -rise30}, {20, rise30}}, 2, 0, 0},
        {"a diagonal is vertical", {{0, -10}, {20, 10}}, 1, 0, 1},
        {"the horizontal is cut by a diagonal", {{0, -10}, {20, 10}}, 2, 1, 0},
    };
    for (const auto& [name, points, rule, gapsOfFlat, gapsOfOther] : cases) {
        SCOPED_TRACE(name);
        Editor editor;
        editor.EditSetVisualizationParameters(1, rule, 0, 0);
        const int flat = editor.AddRoute({{0, 0}, {20, 0}});
        const int other = editor.AddRoute(points);
        editor.EditComputeRouteIntersections();
        EXPECT_EQ(GapsOf(editor, flat).Size(), gapsOfFlat);
        EXPECT_EQ(GapsOf(editor, other).Size(), gapsOfOther);
    }
}

TEST(Gaps, AreOrderedMergedAndKeptOffTheEnds)
{
    Editor editor;
    editor.EditSetVisualizationParameters(1, 1, 7, 0);
    const int route = editor.AddRoute({{0, 0}, {0, 10}, {10, 10}, {10, 20}});
    // Added out of order to test the sorting. The crossings at 2, 2.25 and 2.5 merge into one
    // opening from 1 to 3.5, and those at 0.5 and 19.5 are dropped because their gaps would reach
    // past the ends of the route.
    for (const double y : {10.5, 7.0, 2.0, 2.5, 2.25, 0.5, 19.5}) editor.AddRoute({{-5, y}, {15, y}});
    editor.EditComputeRouteIntersections();

    // The crossing at 10.5 is near a corner, not an end of the route, so its gap is cut short
    // there: it runs from 10 to 11.5, and its middle, 10.75, is 0.075 along segment 3.
    EXPECT_TRUE(Near(GapsOf(editor, route), {{1, 0.2}, {1, 0.7}, {3, 0.075}}));
    const Pieces pieces = PiecesOf(editor, route);
    // The third piece runs round the corner and has four points, the last two equal, because the
    // next gap opens exactly at (10, 10).
    EXPECT_EQ(pieces.counts, (Ids{2, 2, 4, 2}));
    EXPECT_TRUE(Near(pieces.points,
                     {{0, 0}, {0, 1}, {0, 3.5}, {0, 6}, {0, 8}, {0, 10}, {10, 10}, {10, 10}, {10, 11.5}, {10, 20}}));

    // With 0 as third parameter the route comes back as one piece of four points, although its
    // gaps have been computed.
    editor.EditSetVisualizationParameters(1, 1, 0, 0);
    EXPECT_EQ(PiecesOf(editor, route).counts, Ids{4});
}

TEST(Gaps, ThatOverlapLeaveOneOpening)
{
    Editor editor;
    editor.EditSetVisualizationParameters(1, 2, 1, 0);
    const int route = editor.AddRoute({{0, 0}, {20, 0}});
    // With 1 on either side, the gaps are 2 to 4, 5 to 7 and 3.6 to 5.6. The last one bridges the
    // other two, so the opening runs from 2 to 7.
    for (const double x : {3.0, 6.0, 4.6}) editor.AddRoute({{x, -10}, {x, 10}});
    editor.EditComputeRouteIntersections();

    // The third gap widens both others, which stay rows of their own.
    EXPECT_TRUE(Near(GapsOf(editor, route), {{1, 0.15}, {1, 0.3}}));
    const Pieces pieces = PiecesOf(editor, route);
    EXPECT_EQ(pieces.counts, (Ids{2, 2}));
    EXPECT_TRUE(Near(pieces.points, {{0, 0}, {2, 0}, {7, 0}, {20, 0}}));
}

TEST(Gaps, LeaveARouteWholeUntilItsPiecesAreBuilt)
{
    Editor editor;
    editor.EditSetVisualizationParameters(1, 1, 0, 0);
    editor.AddRoute({{0, 0}, {20, 0}});
    const int vertical = editor.AddRoute({{5, -10}, {5, 10}});
    editor.EditComputeRouteIntersections();

    // With so small a gap nothing is computed, so the gap of the last computation stays.
    editor.EditSetVisualizationParameters(0.05, 1, 1, 0);
    editor.EditComputeRouteIntersections();
    EXPECT_TRUE(Near(GapsOf(editor, vertical), {{1, 0.5}}));
    EXPECT_EQ(PiecesOf(editor, vertical).counts, Ids{2});
    EXPECT_EQ(PiecesOf(editor, vertical).points, editor.PointsOf(vertical));
}

TEST(Gaps, AreFoundOnALargeSheetAndWhereASlidPointTakesARoute)
{
    ExplicitEditor editor;
    editor.EditSetVisualizationParameters(1, 2, 1, 0);
    for (double x = 0; x < 1000; x += 10) editor.AddRoute({{x, 20}, {x, 30}});
    const int across = editor.AddRoute({{-5, 25}, {995, 25}});
    const int oblique = editor.AddRoute({{-100, 0}, {-50, 1}});
    // The route now climbs from (-100, 0) to (15, 26) and passes x = 0 at about 22.6 and x = 10 at
    // about 24.9, both within the verticals' range of 20 to 30. No computation is asked for here,
    // so the slide has to bring the gaps up to date.
    editor.SlidePoint(oblique, 2, {15, 26});
    EXPECT_EQ(GapsOf(editor, across).Size(), 100);
    EXPECT_EQ(GapsOf(editor, oblique).Size(), 2);
}

TEST(Chamfers, CutTheCornersWhereRoutesPartAndComeOffAgain)
{
    const Points corner{{0, 0}, {10, 0}, {10, 10}};
    // A chamfer of size 2 takes 2 off both legs, so the corner at (10, 0) gives way to (8, 0) and
    // (10, 2). A leg of only 1.5 limits the cut to 1.5, as the short-leg cases show.
    const Points cut{{0, 0}, {8, 0}, {10, 2}, {10, 10}};
    const Points straight{{0, 0}, {20, 0}};
    const struct {
        const char* name;
        Points route;
        Points other;
        Points expected;
    } cases[] = {
        {"the other goes straight on", corner, straight, cut},
        {"the other comes along the second leg", corner, {{10, 20}, {10, -20}}, cut},
        {"the other turns the other way", corner, {{0, 0}, {10, 0}, {10, -10}}, cut},
        {"the other ends at the corner behind the second leg", corner, {{10, -10}, {10, 0}}, cut},
        {"the other leaves the corner away from the second leg", corner, {{10, 0}, {10, -10}}, cut},
        {"the other follows", corner, {{5, 0}, {10, 0}, {10, 5}}, corner},
        {"the other follows backwards", corner, {{10, 5}, {10, 0}, {5, 0}}, corner},
        {"the other only crosses", corner, {{5, -5}, {5, 5}}, corner},
        {"a short leg to the left",
         {{0, 0}, {10, 0}, {10, 1.5}, {20, 1.5}},
         straight,
         {{0, 0}, {8.5, 0}, {10, 1.5}, {20, 1.5}}},
        {"a short leg to the right",
         {{0, 0}, {10, 0}, {10, -1.5}, {20, -1.5}},
         straight,
         {{0, 0}, {8.5, 0}, {10, -1.5}, {20, -1.5}}},
        {"two corners share a leg",
         {{5, 3}, {5, 0}, {11, 0}, {11, 3}},
         straight,
         {{5, 3}, {5, 2}, {7, 0}, {9.5, 0}, {11, 1.5}, {11, 3}}},
    };
    for (const auto& [name, points, other, expected] : cases) {
        SCOPED_TRACE(name);
        Editor editor;
        editor.EditSetViewParameters(0, 0, 2, 1);
        const int route = editor.AddRoute(points);
        const int partner = editor.AddRoute(other);
        // The points of the route change, yet a chamfer is not reported as an impact.
        EXPECT_EQ(editor.Move({}, {}).impacted, Ids{});
        EXPECT_TRUE(Near(editor.PointsOf(route), expected));

        editor.EditDeleteElement(partner);
        // Deleting the partner takes away the reason for the chamfer, and the next move must
        // restore the exact corner.
        editor.Move({}, {});
        EXPECT_TRUE(Near(editor.PointsOf(route), points));
    }
}

TEST(Chamfers, ThatARouteComesWithComeOffBeforeTheEdit)
{
    // A caller that keeps no edition manager from one edit to the next brings its routes back with their chamfers.
    const struct {
        // The route is alone on its sheet, so no chamfer is due and one that came with it has to
        // go. The diagonal from (7, 0) to (10, 3) takes 3 off both legs, more than the size of 2,
        // and is kept as part of the route.
        const char* name;
        Points route;
        Points plain;
    } cases[] = {
        {"a corner", {{0, 0}, {8, 0}, {10, 2}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}}},
        {"a short leg to the left", {{0, 0}, {8.5, 0}, {10, 1.5}, {20, 1.5}}, {{0, 0}, {10, 0}, {10, 1.5}, {20, 1.5}}},
        {"a short leg to the right",
         {{0, 0}, {8.5, 0}, {10, -1.5}, {20, -1.5}},
         {{0, 0}, {10, 0}, {10, -1.5}, {20, -1.5}}},
        {"two corners", {{0, 0}, {8, 0}, {10, 2}, {10, 8}, {12, 10}, {20, 10}}, {{0, 0}, {10, 0}, {10, 10}, {20, 10}}},
        {"a diagonal longer than a chamfer", {{0, 0}, {7, 0}, {10, 3}, {10, 10}}, {{0, 0}, {7, 0}, {10, 3}, {10, 10}}},
    };
    for (const auto& [name, points, plain] : cases) {
        SCOPED_TRACE(name);
        Editor editor;
        editor.EditSetViewParameters(0, 0, 2, 1);
        const int route = editor.AddRoute(points);
        editor.Move({}, {});
        EXPECT_TRUE(Near(editor.PointsOf(route), plain));
    }
}

TEST(Chamfers, StayWhereDiagonalsAreAllowed)
{
    Editor editor;
    // Angle mode 45 allows diagonals, so the same points that would be taken for a chamfer in mode
    // 0 belong to the route and must come back exactly equal.
    editor.EditSetViewParameters(45, 0, 2, 1);
    const Points cut{{0, 0}, {8, 0}, {10, 2}, {10, 10}};
    const int route = editor.AddRoute(cut);
    editor.Move({}, {});
    EXPECT_EQ(editor.PointsOf(route), cut);
}

/// Two routes that leave a small symbol by stacking ports, and share their way between its west and north ports.
struct SharedWay {
    int east;
    int first;
    int second;
};

SharedWay AddSharedWay(Editor& editor, int angleMode, double chamferSize)
{
    editor.EditSetViewParameters(angleMode, 0, chamferSize, 1);
    const int symbol = editor.AddSymbol({0, 0}, 2);
    const int east = editor.AddPort(symbol, {2, 0}, kX, 2);
    const int west = editor.AddPort(symbol, {-2, 0}, -kX, 2);
    const int north = editor.AddPort(symbol, {0, 2}, kY, 2);
    editor.AddPort(symbol, {0, -2}, -kY, 2);
    // The routes join the same two ports in opposite directions. The east port stays free, so that
    // a test can try a link there without touching them.
    const SharedWay way{east, editor.AddRoute({}, west, north), editor.AddRoute({}, north, west)};
    // Lays out both routes, which were added without points, so the shape a caller reads is
    // already settled.
    editor.Move({kWholeView}, {});
    return way;
}

TEST(Chamfers, ComeBackTheSameAfterEveryEditThatLeavesTheirRoutesAlone)
{
    for (const int angleMode : {45, 0}) {
        SCOPED_TRACE(angleMode);
        Editor unchamfered;
        const SharedWay plain = AddSharedWay(unchamfered, angleMode, 0);
        Editor editor;
        const SharedWay way = AddSharedWay(editor, angleMode, 3);
        const Points first = editor.PointsOf(way.first);
        const Points second = editor.PointsOf(way.second);
        // Makes sure there is a chamfer to watch: without a difference from the sheet with size 0,
        // the loop below would prove nothing.
        EXPECT_NE(second, unchamfered.PointsOf(plain.second));

        const int aside = editor.AddSymbol({100, 100});
        int changes = 0;
        for (int edit = 1; edit <= 100; ++edit) {
            // Linking a port to itself is refused, and even a refused edit must leave the chamfers
            // in place.
            const Outcome refused = editor.Link(way.east, way.east);
            EXPECT_EQ(refused.result, E_FAIL);
            EXPECT_EQ(refused.impacted, Ids{});
            changes += editor.PointsOf(way.first) != first || editor.PointsOf(way.second) != second;
            // The symbol steps 1 to the right on odd edits and back on even ones, so it does not
            // drift away over the 100 edits.
            EXPECT_EQ(editor.Move({aside}, Shift(edit % 2 == 0 ? -1 : 1, 0)).impacted, Ids{aside});
            changes += editor.PointsOf(way.first) != first || editor.PointsOf(way.second) != second;
        }
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(editor.PointsOf(way.second), second);
    }
}

TEST(Chamfers, DoNotDisturbTheSlides)
{
    ExplicitEditor editor;
    // The 0 at the end keeps explicit mode on, which the slides need.
    editor.EditSetViewParameters(0, 0, 2, 0);
    editor.EditSetCollisionMode(2);
    const int route = editor.AddRoute({{5, 0}, {20, 0}, {20, 10}, {35, 10}});
    editor.AddRoute({{5, 0}, {35, 0}});
    // Puts on the chamfer at (20, 0), which gives the route five points: (5, 0), (18, 0), (20, 2),
    // (20, 10) and (35, 10).
    editor.Move({}, {});

    EXPECT_EQ(editor.SlidePoint(route, 5, {40, 10}).result, E_FAIL);
    // Segments are counted with the chamfer included, so number 3 is the vertical one. It goes to
    // x = 26, and the chamfer is cut anew at the corner (26, 0), from (24, 0) to (26, 2).
    EXPECT_TRUE(editor.SlideSegment(route, 3, {26, 5}).Made());
    EXPECT_TRUE(Near(editor.PointsOf(route), {{5, 0}, {24, 0}, {26, 2}, {26, 10}, {35, 10}}));
}

} // namespace
