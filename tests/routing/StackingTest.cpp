/*
 * Exercises the stacking of routes at a connection point: ends that share the point are moved a
 * set distance ahead of it and spread sideways, 5 apart, in the order of their far ends. Most
 * tests draw routes, connect them to a port, set a mode and a distance on the port's main point,
 * call BuildStacking and compare the resulting polylines. Fan provides the common setup and a
 * coordinate frame that turns with the port, so one set of expected numbers serves each direction.
 * Later tests query single slots, compute slots without a drawing, and change settings or
 * orientation after the build to see the ends follow.
 */
#include "Fixture.h"
#include "ZemIOrvStackingManager.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"

namespace {

/// Three automatic routes from one port of a symbol at (0, 0), stacked 8 ahead. In the order of their creation they
/// lead to the left, to the right and straight on; the second one runs towards the port.
struct Fan {
    Fan(const Sheet& sheet, Vector portDirection, const std::function<void(ZemIOrvSymbol&)>& turn = {})
    {
        const ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 20);
        // The position uses the normalized direction while the port receives the raw one, so kUp *
        // 3 still puts the port 10 away from the origin.
        ZemHost::AddPort(reference, Point{} + portDirection.Normalized() * 10, portDirection);
        const ZemIOrvSymbol_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {});
        // The turn has to come before the orientation is read and the routes are drawn, because
        // every point built with At depends on the final direction in the view.
        if (turn) turn(*symbol);
        const ZemIOrvPort_var port = symbol->GetPorts()[1];
        port->GetOrientationInView(ahead);
        point = MainPointOf(port);

        for (const double side : {60, -60, 0}) {
            Points line{At(10, 0), At(50, 0), At(50, side), At(100, side)};
            // With side 0 the two middle points would coincide at (50, 0), so the straight route
            // keeps its two ends alone.
            if (side == 0) line = {line.First(), line.Last()};
            const bool isTowardsPort = side < 0;
            if (isTowardsPort) std::ranges::reverse(line);
            const ZemIOrvRoute_var route = DrawRoute(sheet, line, OrvVisuMode::Automatic);
            // The reversed route has its last point at the port, hence extremity B there and A for
            // the others.
            EXPECT_EQ(isTowardsPort ? route->ConnectExtremityB(port) : route->ConnectExtremityA(port), S_OK);
            // The lines already end on the port, so connecting must not reshape them; later
            // differences then come from the stacking.
            EXPECT_EQ(PointsOf(route), line);
            routes.Append(route);
        }
        const ZemIOrvStackingManager_var stacking = point;
        stacking->SetStack(1);
        stacking->SetStackingDistance(8);
    }

    // Converts port-relative coordinates to view coordinates. With ahead pointing up, At(18, 5) is
    // 18 up and 5 to the left, which is (-5, 18). The distances hold only while ahead has length
    // 1.
    Point At(double forwards, double leftwards) const
    {
        return Point{} + ahead * forwards + LeftNormal(ahead) * leftwards;
    }

    void ExpectStacked() const
    {
        // The second route runs towards the port, so its stacked end is its last point. Each x is
        // 18: the port at 10 plus the stacking distance of 8.
        const Points starts{PointsOf(routes[1]).First(), PointsOf(routes[2]).Last(), PointsOf(routes[3]).First()};
        EXPECT_TRUE(Near(starts, {At(18, 5), At(18, -5), At(18, 0)})) << ahead;
        for (const ZemBaseUnknown_var& route : routes) EXPECT_TRUE(IsAxisParallel(PointsOf(route))) << ahead;
    }

    /// Each route's points, with its end at the port first.
    std::vector<Points> PortFirst() const
    {
        std::vector<Points> polylines;
        for (const ZemBaseUnknown_var& route : routes) polylines.push_back(PointsOf(route));
        // The vector counts from 0 while Objects counts from 1, so polylines[1] is routes[2], the
        // route drawn towards the port.
        std::ranges::reverse(polylines[1]);
        return polylines;
    }

    Vector ahead;
    ZemBaseUnknown_var point;
    Objects routes;
};

TEST(Stacking, FansRoutesOutAheadOfThePortInTheOrderOfTheirFarEnds)
{
    const std::function<void(ZemIOrvSymbol&)> placements[] = {
        {}, [](ZemIOrvSymbol& symbol) { symbol.Flip(); }, [](ZemIOrvSymbol& symbol) { symbol.SetAngle(90); }};
    for (const Vector direction : {kRight, kUp, kLeft, kDown, kUp * 3}) {
        for (const auto& placement : placements) {
            const Sheet sheet;
            const Fan fan{sheet, direction, placement};

            EXPECT_EQ(ZemOrvRoutingServices::BuildStacking(fan.point), S_OK);

            fan.ExpectStacked();
        }
    }
}

TEST(Stacking, ReachesOldViewsAndRoutesThatAreNotAutomatic)
{
    for (const int version : {1, 10}) {
        const Sheet sheet{{.version = version}};
        const Fan fan{sheet, kUp};
        DescriptionOf(fan.routes[3])->SetVisuMode(OrvVisuMode::Straight);
        // Changing the mode leaves the end on the port, so the move to 18 checked below is the
        // work of BuildStacking.
        EXPECT_EQ(PointsOf(fan.routes[3]).First(), fan.At(10, 0));

        EXPECT_EQ(ZemOrvRoutingServices::BuildStacking(fan.point), S_OK);

        fan.ExpectStacked();
    }
}

TEST(Stacking, KeepsHandMadeShapesInAnOldView)
{
    // At scale 2 the drawn coordinates come back doubled: (15, 45) is read as (30, 90). The
    // stacking distance and the spacing are not scaled, so the ends lie at 2 * 5 + 8 = 18, with
    // offsets of 0, 5 and 10.
    const Sheet sheet{{.scale = 2, .version = 1}};
    const TwoPortSymbol symbol{sheet, {}};
    const ZemIOrvRoute_var detour =
        DrawRoute(sheet, {{5, 0}, {15, 0}, {15, 45}, {35, 45}, {35, 30}, {50, 30}}, OrvVisuMode::Automatic);
    const ZemIOrvRoute_var inbound = DrawRoute(sheet, {{50, -30}, {40, -30}, {40, 0}, {5, 0}}, OrvVisuMode::Automatic);
    const ZemIOrvRoute_var straight = DrawRoute(sheet, {{5, 0}, {50, 0}}, OrvVisuMode::Automatic);
    detour->ConnectExtremityA(symbol.right);
    inbound->ConnectExtremityB(symbol.right);
    straight->ConnectExtremityA(symbol.right);
    const ZemIOrvStackingManager_var stacking = MainPointOf(symbol.right);
    // Mode 2 starts at offset 0 and goes left: the far ends at -60, 0 and 60 get 0, 5 and 10.
    stacking->SetStack(2);
    stacking->SetStackingDistance(8);

    // The second run must give the same points, which shows that slots are computed from the port
    // and not added to ends that have already moved.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(ZemOrvRoutingServices::BuildStacking(stacking), S_OK);

        // The corner next to the port shifts sideways with its end, from (30, 0) to (30, 10), and
        // the remaining hand-made corners stay put.
        EXPECT_EQ(PointsOf(detour), (Points{{18, 10}, {30, 10}, {30, 90}, {70, 90}, {70, 60}, {100, 60}}));
        EXPECT_EQ(PointsOf(inbound), (Points{{100, -60}, {80, -60}, {80, 0}, {18, 0}}));
        EXPECT_EQ(PointsOf(straight).First(), Point(18, 5));
        EXPECT_TRUE(IsAxisParallel(PointsOf(straight)));
    }
}

TEST(Stacking, DoesNothingWithoutAModeOrWithoutRoutes)
{
    FacingSymbols sheet;
    sheet.Connect();
    const ZemIOrvStackingManager_var unused = MainPointOf(sheet.first.left);
    unused->SetStack(1);
    // Taken after SetStack, so the setting itself does not count as a change.
    const std::string before = sheet.Dump();

    // The first point has a route but no mode, the second a mode but no route. Both give S_FALSE,
    // whereas a symbol, which is no connection point, is refused.
    EXPECT_EQ(ZemOrvRoutingServices::BuildStacking(MainPointOf(sheet.first.right)), S_FALSE);
    EXPECT_EQ(ZemOrvRoutingServices::BuildStacking(unused), S_FALSE);
    EXPECT_TRUE(IsRefused(sheet, ZemOrvRoutingServices::BuildStacking(sheet.first.symbol)));
    EXPECT_EQ(sheet.Dump(), before);
}

// A route's slot is given in the frame of its connection point, so that it turns and mirrors with the symbol.
TEST(Stacking, GivesEachRouteItsSlotInTheFrameOfItsConnectionPoint)
{
    const struct {
        const char* name;
        std::function<void(ZemIOrvSymbol&)> place;
        // In each slot x is the distance ahead of the point and y the offset to its left. Flipping
        // swaps the sides: the route on the left in the view lies on the right in the mirrored
        // frame, so its 5 becomes -5.
        Points slots;
    } placements[] = {
        {"as drawn", {}, {{8, 5}, {8, -5}, {8, 0}}},
        {"turned", [](ZemIOrvSymbol& symbol) { symbol.SetAngle(90); }, {{8, 5}, {8, -5}, {8, 0}}},
        {"mirrored", [](ZemIOrvSymbol& symbol) { symbol.Flip(); }, {{8, -5}, {8, 5}, {8, 0}}},
    };
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.name);
        const Sheet sheet;
        const Fan fan{sheet, kRight, placement.place};
        const ZemIOrvConnectionPointAccess_var point = fan.point;
        // A value that no slot takes, so that a write to the output shows up even when the call
        // returns S_FALSE.
        Point slot{-1, -1};
        EXPECT_EQ(ZemOrvRoutingToolbox::GetStackingPointPosition(fan.routes[1], point, slot), S_FALSE);
        EXPECT_EQ(slot, Point(-1, -1)) << "no slot before the stack is built";

        ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(fan.point), S_OK);

        for (int rank = 1; rank <= fan.routes.Size(); ++rank) {
            EXPECT_EQ(ZemOrvRoutingToolbox::GetStackingPointPosition(fan.routes[rank], point, slot), S_OK);
            EXPECT_TRUE(Near(slot, placement.slots[rank])) << rank;
        }
    }
}

TEST(Stacking, GivesNoSlotToARouteThatDoesNotEndThere)
{
    Sheet sheet;
    const Fan fan{sheet, kRight};
    ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(fan.point), S_OK);
    const ZemIOrvConnectionPointAccess_var point = fan.point;
    // This route is connected to nothing, so it has no end at the point.
    const ZemIOrvRouteAccess_var elsewhere = DrawRoute(sheet, {{0, 50}, {50, 50}});
    Point slot{-1, -1};

    EXPECT_TRUE(IsRefused(sheet, ZemOrvRoutingToolbox::GetStackingPointPosition(elsewhere, point, slot)));
    EXPECT_TRUE(IsRefused(sheet, ZemOrvRoutingToolbox::GetStackingPointPosition(fan.routes[1], {}, slot)));
    EXPECT_TRUE(IsRefused(sheet, ZemOrvRoutingToolbox::GetStackingPointPosition({}, point, slot)));
    EXPECT_EQ(slot, Point(-1, -1));
}

// The settings build nothing, but the routes move their ends to where the settings put them, and back on undo.
TEST(Stacking, RoutesFollowTheSettingsOfTheirStackWithoutBeingRebuilt)
{
    const struct {
        const char* name;
        void (*change)(ZemIOrvStackingManager&);
        // Ends in the order of the routes' creation. Unstacking returns them to the port at 10; a
        // distance of 12 puts them at 10 + 12 = 22 with their side offsets kept.
        Points endsAtPort;
    } changes[] = {
        {"unstacked", [](ZemIOrvStackingManager& stacking) { stacking.SetStack(0); }, {{10, 0}, {10, 0}, {10, 0}}},
        {"stacked further ahead",
         [](ZemIOrvStackingManager& stacking) { stacking.SetStackingDistance(12); },
         {{22, 5}, {22, -5}, {22, 0}}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        const Sheet sheet;
        const Fan fan{sheet, kRight};
        ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(fan.point), S_OK);
        const std::vector<Points> stacked = fan.PortFirst();
        std::vector<Points> changed = stacked;
        // Only the end at the port is replaced in the expectation, so all other points must stay
        // as they were built. Points counts from 1, hence [1] for the first point and index + 1
        // for the end.
        for (std::size_t index = 0; index < changed.size(); ++index)
            changed[index][1] = change.endsAtPort[static_cast<int>(index) + 1];

        // Running the change as one step lets a single Undo take back both the setting and the
        // moved ends.
        sheet.Step([&] { change.change(*ZemIOrvStackingManager_var{fan.point}); });
        EXPECT_EQ(fan.PortFirst(), changed);
        EXPECT_TRUE(sheet.Undo());
        EXPECT_EQ(fan.PortFirst(), stacked);
        EXPECT_TRUE(sheet.Redo());
        EXPECT_EQ(fan.PortFirst(), changed);
    }
}

TEST(Stacking, GivesTheOuterSlotsToRoutesThatTurnBack)
{
    // The points at x = -20 lie behind the port, which faces right. By height alone (-20, 1) would
    // come below (50, 30), yet it gets the slot further left; likewise (-20, -1) goes furthest
    // right.
    const Points farPoints{{-20, 1}, {50, 30}, {-20, -1}, {50, -30}};
    // For four routes, mode 1 spans -10 to 5, mode 2 spans 0 to 15 and mode 3 spans -15 to 0. Mode
    // 4 gives them all offset 0.
    const std::pair<int, std::array<double, 4>> cases[] = {
        {1, {5, 0, -10, -5}}, {2, {15, 10, 0, 5}}, {3, {0, -5, -15, -10}}, {4, {0, 0, 0, 0}}};
    for (const auto& [mode, offsets] : cases) {
        Points expected;
        for (const double offset : offsets) expected.Append({8, offset});
        // The entry put in beforehand must be gone afterwards: the call replaces the list and does
        // not append to it.
        Points slots{{9, 9}};
        EXPECT_EQ(ZemOrvRoutingToolbox::ComputeStackingValues({0, 0}, kRight, 8, 5, mode, farPoints, slots), S_OK);
        EXPECT_EQ(slots, expected) << mode;
    }
}

TEST(Stacking, GivesBothEndsOfARouteOnOnePointASlotOfTheirOwn)
{
    FacingSymbols sheet;
    const ZemIOrvRoute_var loop =
        DrawRoute(sheet, {{10, 0}, {30, 0}, {30, 30}, {40, 30}, {40, 0}, {10, 0}}, OrvVisuMode::Automatic);
    ASSERT_EQ(loop->ConnectExtremityA(sheet.first.right), S_OK);
    ASSERT_EQ(loop->ConnectExtremityB(sheet.first.right), S_OK);
    const ZemIOrvRoute_var other = sheet.Connect();
    const ZemIOrvStackingManager_var point = MainPointOf(sheet.first.right);
    point->SetStack(1);
    point->SetStackingDistance(8);

    ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(point), S_OK);

    Points ends{PointsOf(loop).First(), PointsOf(loop).Last(), PointsOf(other).First()};
    // Two routes make three ends here. Sorting by height checks that the three slots are distinct
    // without fixing which end takes which.
    std::ranges::sort(ends, {}, [](const Point& end) { return end.y; });
    EXPECT_TRUE(Near(ends, {{18, -5}, {18, 0}, {18, 5}})) << ends;
}

TEST(Stacking, SpreadsOverAHundredRoutesOneSpacingApartInTheOrderOfTheirFarEnds)
{
    // The far ends are placed out of order, so that the slots must follow their heights and not the ranks.
    constexpr int kCount = 151;
    // The slot number of the lowest far end in each mode, for 151 routes: -75 when centred, 0 when
    // all go left, -150 when all go right.
    const std::pair<int, int> firstSlots[] = {{1, -kCount / 2}, {2, 0}, {3, 1 - kCount}};
    for (const auto& [mode, firstSlot] : firstSlots) {
        SCOPED_TRACE(mode);
        FacingSymbols sheet;
        std::vector<int> heightRanks;
        for (int index = 0; index < kCount; ++index) {
            // 37 and 151 share no factor, so each rank from 0 to 150 occurs exactly once, in a
            // mixed order: 0, 37, 74, 111, 148, 34 and so on.
            heightRanks.push_back(index * 37 % kCount);
            const TwoPortSymbol far{sheet, {400, heightRanks.back() * 20.0 - 1500}};
            AddRoute(sheet, sheet.first.right, far.left);
        }
        const ZemIOrvStackingManager_var point = MainPointOf(sheet.first.right);
        point->SetStack(mode);
        point->SetStackingDistance(8);

        ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(point), S_OK);

        ZemRawColldouble slots;
        Points starts, expectedStarts;
        for (int index = 0; index < kCount; ++index) {
            // In mode 1 the second route has rank 37, so its offset is (-75 + 37) * 5 = -190.
            const double offset = (firstSlot + heightRanks[index]) * 5.0;
            slots.Append(offset);
            expectedStarts.Append({18, offset});
        }
        // The stored offsets follow the order in which the routes were created, not their heights.
        EXPECT_EQ(Stored(point, "stackingPointsDistance").GetReals(), slots);
        for (const ZemBaseUnknown_var& route : RoutesOf(sheet)) starts.Append(PointsOf(route).First());
        EXPECT_TRUE(Near(starts, expectedStarts));
    }
}

} // namespace

TEST(Stacking, SlotsTurnWithAPortThatARouteOwns)
{
    const Sheet sheet;
    const ZemIOrvPort_var port = ZemHost::AddPort(DrawRoute(sheet, {{0, 0}, {100, 0}}), {50, 0}, kUp);
    const ZemIOrvRoute_var branch = DrawRoute(sheet, {{50, 0}, {50, 60}});
    branch->ConnectExtremityA(port);
    const ZemIOrvStackingManager_var point = MainPointOf(port);
    point->SetStack(1);
    point->SetStackingDistance(8);
    ZemOrvRoutingServices::BuildStacking(point);
    // A lone route gets offset 0 in mode 1, so its end moves straight ahead by 8 from the port at
    // (50, 0).
    EXPECT_TRUE(Near(PointsOf(branch).First(), {50, 8}));

    // Turning the port alone must carry the end to the other side; BuildStacking is not called
    // again.
    EXPECT_EQ(port->SetOrientationInView(kDown), S_OK);
    EXPECT_TRUE(Near(PointsOf(branch).First(), {50, -8}));
}
