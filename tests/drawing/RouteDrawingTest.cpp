/*
 * Checks the strokes with which routes are drawn: the openings and signs at gaps, smoothed curves,
 * the stubs of stacked ends, and the symbols and ends that lie on a route. Each test builds a
 * small sheet, draws its view or a single route and compares the points or the kinds of primitives
 * with values worked out by hand. Routes are given in sheet units, and the drawn points are those
 * times the view's scale. Lists of strokes and points count from 1, and the signs come after the
 * pieces of the line.
 */
#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvRoutingServices.h"
#include "drawing/Scene.h"

namespace {

/// A straight route from (0, 0) with gaps of size 2, each at a distance from its start.
struct CutRoute {
    CutRoute(Point end, std::initializer_list<double> distances, int mode = OrvGapOpening, double spacing = 3)
        : route{DrawRoute(sheet, {{0, 0}, end})}
    {
        const ZemIOrvGapProperties_var settings = sheet.root;
        settings->SetGapVisuMode(mode);
        settings->SetGapSpacing(spacing);
        const ZemIOrvRouteIntersections_var gaps = route;
        for (const double distance : distances) {
            // Turns the distance into a point along the unit direction of the route: on a route to
            // (40, 0), a distance of 10 gives (10, 0).
            const Vector crossing = end.AsVector().Normalized() * distance;
            gaps->AddGap({.x = crossing.x, .y = crossing.y, .size = 2, .segment = 1});
        }
    }

    // Opens a new drawing at each call and returns the strokes by value, so they can be used after
    // a temporary route has gone.
    Strokes Draw() const { return StrokesOf(Drawing{sheet.view}, route); }

    // Must stay declared before the route, whose initializer draws on it.
    Sheet sheet;
    ZemIOrvRoute_var route;
};

TEST(RouteDrawing, OpensTheLineAroundItsGaps)
{
    // An opening reaches half the gap's size plus the spacing to each side: a gap at 10 with
    // spacing 3 opens 10 - (1 + 3) = 6 to 14, and spacing -0.5 leaves 9.5 to 10.5. The order of
    // the gaps does not matter. Openings 0 to 8 and 40 to 48, which touch an end of the line,
    // leave it whole, while 34 to 42 is cut off at 40. Of 6 to 14 and 14 to 22 just the first is
    // opened; where 6 to 14 and 9 to 17 overlap, the part from 9 to 14 stays drawn.
    const struct {
        std::initializer_list<double> gaps;
        double spacing;
        std::vector<double> strokeEnds;
    } cases[] = {
        {{}, 3, {0, 40}},           {{30, 10}, 3, {0, 6, 14, 26, 34, 40}},
        {{10}, 0, {0, 9, 11, 40}},  {{10}, -0.5, {0, 9.5, 10.5, 40}},
        {{4, 44}, 3, {0, 40}},      {{10, 18}, 3, {0, 6, 14, 40}},
        {{38}, 3, {0, 34, 40, 40}}, {{10, 13}, 3, {0, 6, 9, 14, 17, 40}},
    };
    for (const auto& [gaps, spacing, strokeEnds] : cases) {
        std::vector<double> drawn;
        for (const Stroke& stroke : CutRoute{{40, 0}, gaps, OrvGapOpening, spacing}.Draw())
            for (const Point& point : stroke.points) drawn.push_back(point.x);
        EXPECT_EQ(drawn, strokeEnds);
    }
}

TEST(RouteDrawing, AddsTheSignOfTheGapModeForEachGap)
{
    // With two gaps, each mode adds its sign twice: one arc, one line, or four arcs for each gap.
    // The leading line is the route, a single primitive however often it is opened. Mode 5 has no
    // sign and still draws the line.
    const std::pair<int, const char*> cases[] = {{OrvGapOpening, "{line}"},
                                                 {OrvGapHalfCircle, "{line arc arc}"},
                                                 {OrvGapBridge, "{line line line}"},
                                                 {OrvGapBreakMarks, "{line arc arc arc arc arc arc arc arc}"},
                                                 {5, "{line}"}};
    for (const auto& [mode, primitives] : cases) {
        const CutRoute cut{{40, 0}, {10, 30}, mode};
        Drawing drawing{cut.sheet.view};
        EXPECT_EQ(Outline(RepOf(drawing, cut.route)->GetChildren().at(0)), primitives);
    }
}

TEST(RouteDrawing, HalfCirclesAndBridgesSpanTheOpening)
{
    const struct {
        Vector along, arcSide, bridgeSide;
    } cases[] = {{kRight, kUp, kDown}, {kLeft, kUp, kUp}, {kUp, kRight, kRight}, {kDown, kRight, kRight}};
    for (const auto& [along, arcSide, bridgeSide] : cases) {
        const auto at = [direction = along](double distance) { return Point{} + direction * distance; };
        const Points arc = CutRoute{at(20), {10}, OrvGapHalfCircle}.Draw().Last().points;
        // The opening runs from 6 to 14, so its half circle has radius 4 and rises that far at the
        // middle. As positions count from 1, half the size plus 1 is the middle point of an odd
        // number of points.
        EXPECT_TRUE(Near(arc[arc.Size() / 2 + 1], at(10) + arcSide * 4, 1e-5));
        EXPECT_NEAR(arc.First().DistanceTo(arc.Last()), 8, 1e-5);

        const Vector rise = bridgeSide * 1.5;
        const Points bridge = CutRoute{at(20), {10}, OrvGapBridge}.Draw().Last().points;
        // The bridge is an open box over the same opening: out by 1.5 at 6, along to 14 and back
        // to the line.
        EXPECT_TRUE(Near(bridge, Points{at(6), at(6) + rise, at(14) + rise, at(14)}));
    }
}

TEST(RouteDrawing, BreakMarksCrossTheLineAtBothEndsOfTheOpening)
{
    const Strokes strokes = CutRoute{{20, 0}, {10}, OrvGapBreakMarks}.Draw();
    // The chord of a quarter circle of radius 0.75, about 1.06.
    const double chord = 0.75 * std::sqrt(2);
    ASSERT_EQ(strokes.Size(), 6);
    // Strokes 1 and 2 are the two pieces of the line, so the four marks start at 3. Each begins on
    // the line at an end of the opening and runs to its tip above or below.
    for (int position = 3; const Point& tip : Points{{6, chord}, {6, -chord}, {14, chord}, {14, -chord}}) {
        const Points& arc = strokes[position++].points;
        EXPECT_TRUE(Near(arc.First(), Point{tip.x, 0}, 1e-5));
        EXPECT_TRUE(Near(arc.Last(), tip, 1e-5));
    }
}

TEST(RouteDrawing, ASmoothedRouteIsOneCurveWithoutGaps)
{
    Sheet sheet{{.scale = 2}};
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{0, 0}, {5, 0}, {5, 5}});
    DescriptionOf(route)->SetVisuRepresentation(OrvVisuRepresentation::Bezier);
    const ZemIOrvRouteIntersections_var gaps = route;
    // The gap lies right on the corner; the single stroke expected below shows that it neither
    // opens the curve nor adds a sign.
    gaps->AddGap({.x = 5, .y = 0, .size = 1, .segment = 1});

    const Strokes strokes = StrokesOf(Drawing{sheet.view}, route);
    ASSERT_EQ(strokes.Size(), 1);
    ASSERT_EQ(strokes[1].points.Size(), 13);
    // At scale 2 the route runs (0, 0), (10, 0), (10, 10). Halfway, a quadratic curve weighs these
    // by 1/4, 1/2 and 1/4, which gives x = 5 + 2.5 and y = 2.5. Point 7 is the middle of the 13.
    EXPECT_TRUE(Near(strokes[1].points[7], Point{7.5, 2.5}));
    EXPECT_TRUE(Near(strokes[1].points.Last(), Point{10, 10}));
}

// The curve is drawn from the points of the route in the view, and a symbol on it is placed there too: both must meet
// whatever the view's scale, and however the route makes its points.
TEST(RouteDrawing, ASymbolOnASmoothedRouteSitsOnTheDrawnCurve)
{
    const auto distanceToLine = [](const Point& point, const Points& line) {
        double nearest = std::numeric_limits<double>::infinity();
        for (int index = 1; index < line.Size(); ++index) {
            const Vector along = line[index + 1] - line[index];
            // Projects the point on the chord and limits the share to 0 to 1, so that beyond a
            // chord's end the distance is taken to that end. A line with fewer than two points
            // gives infinity, which fails the comparison.
            const double share = std::clamp(Dot(point - line[index], along) / along.SquareNorm(), 0.0, 1.0);
            nearest = std::min(nearest, point.DistanceTo(line[index] + along * share));
        }
        return nearest;
    };
    // The drawn chords stray from the curve by up to the smoothing tolerance, 0.02.
    constexpr double chordsStray = 0.04;
    for (const double scale : {2.0, 0.5})
        for (const OrvVisuMode mode : {OrvVisuMode::WayPoints, OrvVisuMode::Straight, OrvVisuMode::Free})
            for (const OrvSegmentAnchor anchor : {OrvSegmentAnchor::Middle, OrvSegmentAnchor::End}) {
                Sheet sheet{{.scale = scale}};
                const ZemIOrvSymbolOnRouteFactory_var route =
                    DrawRoute(sheet, {{0, 0}, {20, 0}, {20, 20}, {40, 20}}, mode);
                DescriptionOf(route)->SetVisuRepresentation(OrvVisuRepresentation::Bezier);
                const ZemIOrvSymbolOnRoute_var valve = route->CreateSymbolOnRouteFromSymbol(
                    ZemHost::CreateBoxReference(sheet.document, 4, 4), 0, 0, OrvPositionMode::FirstSegment, anchor, 0);

                Drawing drawing{sheet.view};
                const Strokes curve = StrokesOf(drawing, route), symbol = StrokesOf(drawing, valve);
                // Stops the test on an empty list, before the first stroke is taken from it.
                ASSERT_FALSE(curve.IsEmpty());
                ASSERT_FALSE(symbol.IsEmpty());
                EXPECT_LT(distanceToLine(BoxOf(symbol.First()).Center(), curve.First().points), chordsStray)
                    << scale << ' ' << static_cast<int>(mode) << ' ' << static_cast<int>(anchor);
            }
}

TEST(RouteDrawing, ARouteWithoutLengthHasNoLine)
{
    Sheet sheet;
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{3, 3}, {3, 3}});
    Drawing drawing{sheet.view};
    // Both ends coincide, so the route's representation holds its two ends and no line.
    EXPECT_EQ(Outline(RepOf(drawing, route), 1), "OrvRoute[OrvExtremity OrvExtremity]");
}

TEST(RouteDrawing, StubsLeadFromStackedEndsToTheirConnectionPoint)
{
    for (const double scale : {1, 2}) {
        Sheet sheet{{.scale = scale}};
        const TwoPortSymbol source{sheet, {0, 0}}, upper{sheet, {80, 30}}, lower{sheet, {80, -30}};
        const ZemIOrvConnectionPoint_var point = MainPointOf(source.right);
        // The port lies 10 to the right of the symbol's centre, so this offset puts the connection
        // point at (12, 1), the target below at both scales.
        point->SetPosition({2, 1});
        const ZemIOrvRoute_var leaving = BuildRoute(sheet, source.right, upper.left);
        // Runs the other way, so that the stacked end is once the first point of a route and once
        // the last.
        const ZemIOrvRoute_var arriving = BuildRoute(sheet, lower.left, source.right);
        const ZemIOrvStackingManager_var stacking = point;
        stacking->SetStack(1);
        stacking->SetStackingDistance(6);
        ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(point), S_OK);

        Drawing drawing{sheet.view};
        const Point target{12, 1};
        // Stacking has to move the two ends apart; otherwise there would be nothing for the stubs
        // to bridge.
        EXPECT_NE(PointsOf(leaving).First(), PointsOf(arriving).Last());
        EXPECT_EQ(Outline(RepOf(drawing, leaving)), "OrvRoute[{line line}]");
        EXPECT_TRUE(Near(StrokesOf(drawing, leaving).Last().points, Points{PointsOf(leaving).First(), target}));
        EXPECT_TRUE(Near(StrokesOf(drawing, arriving).Last().points, Points{PointsOf(arriving).Last(), target}));

        // Without points a stub has nothing to lead from, and the drawing of the route stops.
        DescriptionOf(leaving)->SetVisuMode(OrvVisuMode{5});
        EXPECT_EQ(Outline(RepOf(drawing, leaving)), "OrvRoute[]");
        // Exactly one report is expected, from the drawing that stopped; the drawings before it
        // must have added none.
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    }
}

/// A route with a valve on it, and a free end drawn as a circle.
struct ValveLine {
    explicit ValveLine(const Sheet& sheet)
        : route{DrawRoute(sheet, {{10, 5}, {50, 5}})}, valve{AddSymbolOnRoute(sheet, route)}
    {
        route->GetExtremityB()->SetVisuType(OrvPortCircle);
    }

    // Declared before the valve, which is placed on it during construction.
    ZemIOrvRoute_var route;
    ZemIOrvSymbolOnRoute_var valve;
};

TEST(RouteDrawing, SymbolsAndFreeEndsStayOnTheRouteAtAnyViewScale)
{
    Sheet sheet{{.scale = 2}};
    const auto [route, valve] = ValveLine{sheet};

    Drawing drawing{sheet.view};
    // The route runs from (20, 10) to (100, 10) at scale 2, with its middle at (60, 10). The
    // valve's box is 4 wide around that point, so its place follows the scale but its size does
    // not.
    EXPECT_EQ(BoxOf(StrokesOf(drawing, valve).First()), (ZemMathBox2D{{58, 8}, {62, 12}}));
    EXPECT_TRUE(Near(BoxOf(StrokesOf(drawing, route->GetExtremityB()).First()).Center(), Point{100, 10}, 1e-5));

    // Each drawing reads the scale anew, the one that follows the edits as well as a new one.
    const ZemIRekViewPositioning_var positioning = sheet.view;
    positioning->SetScale(4);
    const Strokes redrawn = StrokesOf(drawing, sheet.root);
    const Strokes drawnAnew = StrokesOf(Drawing{sheet.view}, sheet.root);
    // A sheet that had scale 4 from the start gives the expected strokes, so nothing left over
    // from scale 2 can hide in them.
    Sheet scaled{{.scale = 4}};
    const ValveLine same{scaled};
    const Strokes expected = StrokesOf(Drawing{scaled.view}, scaled.root);
    EXPECT_EQ(redrawn, expected);
    EXPECT_EQ(drawnAnew, expected);
}

TEST(RouteDrawing, TheLightDisplayShowsASampleOfTheLine)
{
    Sheet sheet;
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{50, 50}, {50, 90}});
    SetColor(route, kBlue);
    // The route itself goes up from (50, 50) and is 40 long. The sample is a fixed stroke from (0,
    // 0) to (10, 0) that takes over the route's colour but not its points.
    EXPECT_EQ(StrokesOf(Drawing{route, ZemDisplay::Light}, route), (Strokes{{{{0, 0}, {10, 0}}, kBlue, 2, 2, ""}}));
}

} // namespace
