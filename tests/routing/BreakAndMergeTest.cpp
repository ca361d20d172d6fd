/*
 * Checks how the routing services break a route in two, merge two routes into one and move symbols
 * between routes. A break leaves the given route as the half at its A end and hands the other half
 * out through its last argument; a merge takes two free ends, keeps the route of the first and
 * absorbs that of the second. The tests compare polylines, ports, constraints and symbols, and
 * where an edit must leave no trace they compare a dump from before with one from after. An edit
 * run through sheet.Step is taken back by one sheet.Undo. Points and object lists are indexed from
 * 1.
 */
#include "Fixture.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemOrvRoutingServices.h"
#include "support/Integrity.h"

namespace {

using Services = ZemOrvRoutingServices;

// Eight points give seven segments; odd ones are horizontal, even ones vertical, and 2 to 6 are
// the inner ones.
const Points kStairs{{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 40}, {60, 40}, {60, 60}, {80, 60}};

/// An automatic route that is held on each of its inner segments.
ZemIOrvRoute_var DrawConstrained(const Sheet& sheet, const Points& points)
{
    const ZemIOrvRoute_var route = DrawRoute(sheet, points, OrvVisuMode::Automatic);
    // The first and last segments stay unconstrained: for the eight points of kStairs the loop
    // runs from 2 to 6.
    for (int segment = 2; segment < points.Size() - 1; ++segment) {
        ConstrainSegments(route, {segment});
        // Segments are constrained in rising order, so the constraint just added is the last one
        // listed.
        const ZemIOrvRouteVectorConstraint_var constraint = ConstraintsOf(route).Last();
        // The line goes through the middle of the segment and along it, so it holds the segment
        // where it was drawn.
        constraint->SetVector(Midpoint(points[segment], points[segment + 1]), points[segment + 1] - points[segment]);
    }
    return route;
}

TEST(BreakRoute, LeavesTwoRoutesWithOpposedFreeEnds)
{
    // The break point and the expected polylines are the same at both scales, so the service must
    // take its point in the coordinates that PointsOf reads.
    for (const double scale : {1.0, 2.0}) {
        const FacingSymbols sheet{{.scale = scale}};
        const ZemIOrvRoute_var route = sheet.Connect();
        ZemIOrvRoute_var rest;

        ASSERT_EQ(sheet.Step([&] { return Services::BreakRoute(route, {50, 0}, rest); }), S_OK);

        EXPECT_EQ(PointsOf(route), (Points{{10, 0}, {50, 0}}));
        EXPECT_EQ(PointsOf(rest), (Points{{50, 0}, {90, 0}}));
        // The outer ends keep their ports, while both ends at the cut must come out unconnected.
        EXPECT_EQ((Objects{route->GetConnectedPortA(), route->GetConnectedPortB(), rest->GetConnectedPortA(),
                           rest->GetConnectedPortB()}),
                  (Objects{sheet.first.right, nullptr, nullptr, sheet.second.left}));
        // Each end at the cut looks along its own half: the B end of the first half points left,
        // back towards (10, 0), and the A end of the second points right, towards (90, 0).
        Vector backwards;
        Vector onwards;
        route->GetExtremityBOrientation(backwards);
        rest->GetExtremityAOrientation(onwards);
        EXPECT_EQ(std::pair(backwards, onwards), std::pair(kLeft, kRight));

        // One undo must both remove the second half and give the first its full length again.
        sheet.Undo();
        EXPECT_EQ(RoutesOf(sheet), Objects{route});
        EXPECT_EQ(PointsOf(route), (Points{{10, 0}, {90, 0}}));
    }
}

// The cut at (30, 20) falls on segment 3, whose constraint goes to neither half. Segment 2 keeps
// its number on the first half. The second half starts with the remainder of segment 3 as its
// segment 1, so the old segments 4, 5 and 6 are renumbered 2, 3 and 4.
TEST(BreakRoute, SharesTheConstraintsOutAndDropsThatOfTheCutSegment)
{
    const Sheet sheet;
    const ZemIOrvRoute_var route = DrawConstrained(sheet, kStairs);
    ZemIOrvRoute_var rest;

    ASSERT_EQ(Services::BreakRoute(route, {30, 20}, rest), S_OK);

    EXPECT_EQ(PointsOf(route), (Points{{0, 0}, {20, 0}, {20, 20}, {30, 20}}));
    EXPECT_EQ(ConstrainedSegmentsOf(route), ZemRawCollint{2});
    EXPECT_EQ(PointsOf(rest), (Points{{30, 20}, {40, 20}, {40, 40}, {60, 40}, {60, 60}, {80, 60}}));
    EXPECT_EQ(ConstrainedSegmentsOf(rest), (ZemRawCollint{2, 3, 4}));
}

TEST(BreakRoute, RefusesBeforeChangingAnything)
{
    FacingSymbols sheet;
    const ZemIOrvRoute_var route = sheet.Connect();
    const ZemIOrvRoute_var free = DrawRoute(sheet, kStairs);
    const std::string before = sheet.Dump();
    ZemIOrvRoute_var rest;

    // A point only 0.001 off the line is already refused; it is not snapped onto the route.
    EXPECT_TRUE(IsRefused(sheet, Services::BreakRoute(route, {50, 0.001}, rest)));
    EXPECT_TRUE(IsRefused(sheet, Services::BreakRoute(nullptr, {50, 0}, rest)));
    // (10, 0) lies on the first segment of this route, so it is not the position that gets the
    // call refused.
    EXPECT_TRUE(IsRefused(sheet, Services::BreakRoute(free, {10, 0}, rest), E_INVALIDARG));
    EXPECT_EQ(sheet.Dump(), before);

    // The version is changed only after the dumps are compared, as it is part of the stored data.
    // The point is one at which the route can otherwise be broken, so the refusal is due to the
    // version.
    Stored(sheet.root, "version").SetInteger(1);
    EXPECT_TRUE(IsRefused(sheet, Services::BreakRoute(route, {50, 0}, rest), E_INVALIDARG));
    // None of the refusals above may have filled the output argument.
    EXPECT_FALSE(rest);
}

TEST(MergeRoutes, UndoesABreakWhicheverHalfIsKept)
{
    for (const double scale : {1.0, 2.0}) {
        for (const bool isFirstKept : {true, false}) {
            const FacingSymbols sheet{{.scale = scale}};
            const ZemIOrvRoute_var route = sheet.Connect();
            ZemIOrvRoute_var rest;
            Services::BreakRoute(route, {50, 0}, rest);
            const ZemIOrvRoute_var kept = isFirstKept ? route : rest;

            // Kept second, the joined route starts at the end that is given: the line through the junction must
            // still run the way the route does, or the router leads the route round it.
            ASSERT_EQ(isFirstKept ? Services::MergeRoutes(route->GetExtremityB(), rest->GetExtremityA())
                                  : Services::MergeRoutes(rest->GetExtremityA(), route->GetExtremityB()),
                      S_OK);

            EXPECT_EQ(RoutesOf(sheet), Objects{kept});
            EXPECT_EQ(PointsOf(kept), (Points{{10, 0}, {90, 0}})) << isFirstKept;
            // The joined route runs from the first symbol to the second whichever half survives,
            // so its A and B ends do not swap when the second half is kept.
            EXPECT_EQ(kept->GetConnectedPorts(), (Objects{sheet.first.right, sheet.second.left}));
            // The ports must point back at the ends of the surviving route; with the second half
            // kept, the first symbol's port has to let go of the absorbed route's end.
            EXPECT_EQ(ConnectionsOf(sheet.first.right), Objects{kept->GetExtremityA()});
            EXPECT_EQ(ConnectionsOf(sheet.second.left), Objects{kept->GetExtremityB()});
        }
    }
}

// The two routes meet at (40, 30), in the middle of segment 4 of kStairs. Each has four segments
// with 2 and 3 constrained. Once joined, those of the lower route stay 2 and 3 and those of the
// upper become 5 and 6, while the segment formed at the junction gains a constraint of its own,
// number 4. Counted from the other end the numbers are the same, so one expectation serves all
// four combinations.
TEST(MergeRoutes, KeepsTheShapeOfBothRoutesWhicheverWayTheyRun)
{
    // The points are taken by value, so reversing them leaves the shared constants as they are.
    const auto inOrder = [](Points points, bool isReversed) {
        if (isReversed) std::ranges::reverse(points);
        return points;
    };
    const Points lower{{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 30}};
    const Points upper{{40, 30}, {40, 40}, {60, 40}, {60, 60}, {80, 60}};
    for (const bool isKeptReversed : {false, true}) {
        for (const bool isAbsorbedReversed : {false, true}) {
            const Sheet sheet;
            const ZemIOrvRoute_var kept = DrawConstrained(sheet, inOrder(lower, isKeptReversed));
            const ZemIOrvRoute_var absorbed = DrawConstrained(sheet, inOrder(upper, isAbsorbedReversed));

            // The end at the junction is B of the lower route and A of the upper one as listed,
            // and the opposite end once a route is reversed.
            ASSERT_EQ(Services::MergeRoutes(isKeptReversed ? kept->GetExtremityA() : kept->GetExtremityB(),
                                            isAbsorbedReversed ? absorbed->GetExtremityB() : absorbed->GetExtremityA()),
                      S_OK);

            // The result runs the way the kept route did; the direction of the absorbed one has no
            // influence on it.
            EXPECT_EQ(PointsOf(kept), inOrder(kStairs, isKeptReversed));
            EXPECT_EQ(ConstrainedSegmentsOf(kept), (ZemRawCollint{2, 3, 4, 5, 6}));
        }
    }
}

TEST(MergeRoutes, EndsFreeWhereTheAbsorbedRouteWasLinkedToAThirdOne)
{
    const Sheet sheet;
    const ZemIOrvRoute_var kept = DrawRoute(sheet, {{0, 0}, {20, 0}}, OrvVisuMode::Automatic);
    const ZemIOrvRoute_var absorbed = DrawRoute(sheet, {{20, 0}, {40, 0}}, OrvVisuMode::Automatic);
    const ZemIOrvRoute_var third = AddRoute(sheet, {50, 0}, kLeft, {50, 50}, kLeft);
    // Linking the end draws it from (40, 0) to the third route's start at (50, 0), which is where
    // the merged route must end.
    ASSERT_EQ(AccessOf(absorbed)->ConnectExtremityB(third->GetExtremityA()), S_OK);

    EXPECT_EQ(Services::MergeRoutes(kept->GetExtremityB(), absorbed->GetExtremityA()), S_OK);

    EXPECT_EQ(PointsOf(kept), (Points{{0, 0}, {50, 0}}));
    // The link itself is not passed on: the merged route only stops at the place where the third
    // one starts.
    EXPECT_FALSE(AccessOf(kept)->IsExtremityBConnected());
}

TEST(MergeRoutes, RefusesAllButTwoFreeEndsThatFaceEachOther)
{
    FacingSymbols sheet;
    const auto draw = [&](const Points& points) { return AccessOf(DrawRoute(sheet, points, OrvVisuMode::Automatic)); };
    const ZemIOrvRouteAccess_var route = draw({{0, 50}, {10, 50}});
    const ZemBaseUnknown_var end = route->GetExtremityB();
    // In order: no object, the end itself, the other end of the same route, a port, an end that is
    // already connected, an end of a route drawn without asking for automatic mode, an end off the
    // line, and an end at the right place whose route leaves at a right angle.
    const Objects others{nullptr,
                         end,
                         route->GetExtremityA(),
                         sheet.first.left,
                         sheet.Connect()->GetExtremityA(),
                         DrawRoute(sheet, {{10, 50}, {30, 50}})->GetExtremityA(),
                         draw({{15, 55}, {30, 55}})->GetExtremityA(),
                         draw({{10, 50}, {10, 70}})->GetExtremityA()};
    const std::string before = sheet.Dump();

    // Both argument orders are tried, since the first argument decides which route is kept. The
    // number printed on failure is the position in the list above.
    for (const ZemBaseUnknown_var& other : others) {
        EXPECT_TRUE(IsRefused(sheet, Services::MergeRoutes(end, other), E_INVALIDARG)) << others.Locate(other);
        EXPECT_TRUE(IsRefused(sheet, Services::MergeRoutes(other, end), E_INVALIDARG)) << others.Locate(other);
    }
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(BreakAndMerge, HandTheSlotOfAStackedEndOver)
{
    FacingSymbols sheet;
    const ZemIOrvRoute_var route = sheet.Connect();
    const ZemIOrvRoute_var neighbour = sheet.Connect();
    const ZemIOrvStackingManager_var point = MainPointOf(sheet.second.left);
    point->SetStack(1);
    point->SetStackingDistance(8);
    ASSERT_EQ(Services::BuildStacking(point), S_OK);
    const Point slot = PointsOf(route).Last();
    const Points beside = PointsOf(neighbour);
    // Guards the test itself: if stacking had left both ends on the same point, the later checks
    // on the slot would prove nothing.
    ASSERT_NE(slot, beside.Last());
    const std::string before = sheet.Dump();
    ZemIOrvRoute_var rest;

    // The break point takes its height from the slot because the stacked route no longer ends at
    // the height of the port.
    ASSERT_EQ(sheet.Step([&] { return Services::BreakRoute(route, {60, slot.y}, rest); }), S_OK);
    EXPECT_EQ(PointsOf(rest).Last(), slot);
    ASSERT_EQ(sheet.Step([&] { return Services::MergeRoutes(route->GetExtremityB(), rest->GetExtremityA()); }), S_OK);
    EXPECT_EQ(PointsOf(route).Last(), slot);
    // Neither edit may stack the point anew, which could shift the neighbour.
    EXPECT_EQ(PointsOf(neighbour), beside);

    // The break and the merge were separate steps, so it takes two undos to reach the stacked
    // state again.
    sheet.Undo();
    sheet.Undo();
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(SymbolsOnRoutes, StayOnABrokenRouteUntilTheyAreTransferred)
{
    FacingSymbols sheet;
    const ZemIOrvRoute_var route = sheet.Connect();
    const auto addSymbolOn = [](const ZemIOrvSymbolOnRouteFactory_var& factory) -> ZemBaseUnknown_var {
        return factory->CreateSymbolOnRoute(0, 0, OrvPositionMode::FirstSegment, OrvSegmentAnchor::Middle, 0);
    };
    const auto symbolsOn = [](const ZemIOrvRoute_var& carrier) {
        Objects symbols;
        carrier->GetSymbolsOnRoute(symbols);
        return symbols;
    };
    const Objects symbols{addSymbolOn(route), addSymbolOn(route)};
    const ZemBaseUnknown_var foreign = addSymbolOn(DrawRoute(sheet, kStairs));
    ZemIOrvRoute_var rest;

    ASSERT_EQ(Services::BreakRoute(route, {50, 0}, rest), S_OK);
    // The foreign symbol sits on another route and makes the whole call fail: symbols[1], which
    // could have been moved, has to stay as well.
    EXPECT_TRUE(IsRefused(sheet, Services::TransferSymbolsOnRoute(route, rest, {symbols[1], foreign})));
    EXPECT_TRUE(IsRefused(sheet, Services::TransferSymbolsOnRoute(route, nullptr, symbols)));
    EXPECT_TRUE(IsRefused(sheet, Services::TransferSymbolsOnRoute(route, sheet.first.symbol, symbols)));
    EXPECT_EQ(symbolsOn(route), symbols);
    EXPECT_EQ(symbolsOn(rest), Objects{});

    // Unlike a symbol of another route, one that is on no route is merely skipped and reported;
    // the call succeeds and symbols[2] still moves.
    EXPECT_EQ(Services::TransferSymbolsOnRoute(route, rest, {sheet.first.symbol, symbols[2]}), S_OK);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle}) << "for the symbol that is on no route";
    EXPECT_EQ(symbolsOn(route), Objects{symbols[1]});
    EXPECT_EQ(symbolsOn(rest), Objects{symbols[2]});
}

TEST(SymbolsOnRoutes, AreDeletedWithTheRouteThatAMergeAbsorbsAndComeBackOnUndo)
{
    FacingSymbols sheet;
    const ZemIOrvRoute_var route = sheet.Connect();
    ZemIOrvRoute_var rest;
    ASSERT_EQ(Services::BreakRoute(route, {50, 0}, rest), S_OK);
    const auto addSymbolOn = [](const ZemIOrvSymbolOnRouteFactory_var& factory) -> ZemBaseUnknown_var {
        return factory->CreateSymbolOnRoute(0, 0, OrvPositionMode::LastSegment, OrvSegmentAnchor::Middle, 0);
    };
    const ZemBaseUnknown_var kept = addSymbolOn(route);
    const ZemBaseUnknown_var absorbed = addSymbolOn(rest);
    // Searches the document rather than a route, so a symbol left behind without a carrier would
    // be found too.
    const auto symbolsInDocument = [&] {
        Objects symbols;
        for (const ZemISpecObject_var& feature : sheet.document->ListFeatures())
            if (ZemIOrvSymbolOnRoute_var{feature}) symbols.Append(feature);
        return symbols;
    };
    const std::string before = sheet.Dump();

    ASSERT_EQ(sheet.Step([&] { return Services::MergeRoutes(route->GetExtremityB(), rest->GetExtremityA()); }), S_OK);
    Objects carried;
    route->GetSymbolsOnRoute(carried);
    EXPECT_EQ(carried, Objects{kept});
    EXPECT_EQ(symbolsInDocument(), Objects{kept});
    EXPECT_TRUE(HasSoundLinks(sheet));

    sheet.Undo();
    EXPECT_EQ(sheet.Dump(), before);
    EXPECT_EQ(symbolsInDocument(), (Objects{kept, absorbed}));
}

} // namespace
