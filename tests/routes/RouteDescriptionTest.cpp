/*
 * Checks what a route draws in each mode and how its free points and check points are edited,
 * stored, scaled and undone. Points are stored unscaled and multiplied by the scale of the view
 * when drawn, so tests at scale 2 expect doubled numbers. After an edit the tests compare the
 * drawn path, the stored attributes or a dump of the sheet. What runs inside one step is undone as
 * a unit, and places in lists count from 1.
 */
#include "RouteTests.h"

#include "ZemIOrvExtremityFactory.h"
#include "ZemIRekViewPositioning.h"

#include <functional>

namespace {

using enum OrvVisuMode;

// The ends (0, 0) and (9, 9) are not free points. The two inner corners are, so the valid places
// for free points are 1 and 2.
const Points kStaircase{{0, 0}, {1, 2}, {3, 4}, {9, 9}};

// Gives the stored points, unscaled and without the ends, where PointsOf gives the drawn path.
Points FreePointsOf(const ZemIOrvRouteDescription_var& route)
{
    Points points;
    EXPECT_EQ(route->GetFreePoints(points), S_OK);
    return points;
}

} // namespace

TEST(RouteDescription, ThePolylineDependsOnTheMode)
{
    Sheet sheet{{.scale = 2}};
    const auto route = DescriptionOf(DrawRoute(sheet, kStaircase, Automatic));
    EXPECT_EQ(PointsOf(route), (Points{{0, 0}, {2, 4}, {6, 8}, {18, 18}}));
    EXPECT_EQ(FreePointsOf(route), (Points{{1, 2}, {3, 4}}));

    ZemOmxBaseArray<ZemOrvRouteSegment> segments;
    EXPECT_EQ(route->GetSegments(segments), S_OK);
    ASSERT_EQ(segments.Size(), 3);
    // Segment 2 runs from (2, 4) to (6, 8) in drawn coordinates, which puts its middle at (4, 6).
    EXPECT_EQ(segments[2].GetID(), 2);
    EXPECT_EQ(segments[2].GetStartPoint(), Point(2, 4));
    EXPECT_EQ(segments[2].GetMiddlePoint(), Point(4, 6));

    route->SetVisuMode(Straight);
    EXPECT_EQ(PointsOf(route), (Points{{0, 0}, {18, 18}}));
    EXPECT_EQ(route->GetNumberOfSegments(), 1);

    // 5 is no known mode. The route then draws nothing and counts -1 segments, while GetSegments
    // still answers S_OK with an empty list.
    route->SetVisuMode(OrvVisuMode{5});
    EXPECT_TRUE(PointsOf(route).IsEmpty());
    EXPECT_EQ(route->GetNumberOfSegments(), -1);
    ZemOmxBaseArray<ZemOrvRouteSegment> none;
    EXPECT_EQ(route->GetSegments(none), S_OK);
    EXPECT_EQ(none.Size(), 0);
    // Reading the model again fails, rather than take the route for a way-point one.
    EXPECT_EQ(DescriptionOf(route)->Refresh(), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
}

TEST(RouteDescription, OnlyLeavingTheFreeModeDropsTheFreePoints)
{
    // The points go when the old mode is Free and the new one is different. Setting Free on a free
    // route keeps them, and so do the changes that start from Automatic.
    const struct {
        OrvVisuMode from, to;
        bool keeps;
    } cases[] = {{Free, Automatic, false},
                 {Free, WayPoints, false},
                 {Free, Free, true},
                 {Automatic, WayPoints, true},
                 {Automatic, Free, true}};
    Sheet sheet;
    for (const auto& [from, to, keeps] : cases) {
        const ZemIOrvRouteDescription_var route = DrawRoute(sheet, kStaircase, from);
        EXPECT_EQ(route->SetVisuMode(to), S_OK);
        EXPECT_EQ(route->GetVisuMode(), to);
        EXPECT_EQ(Stored(route, "freepoints").HasValue(), keeps);
    }
}

TEST(RouteDescription, EveryEditEmptiesTheGapsIsAnnouncedAndCanBeUndone)
{
    using Route = ZemIOrvRouteDescription_var;
    // The corners are the inner ones expected after the edit, in drawn coordinates: (5, 6) becomes
    // (10, 12) at scale 2. The loop adds the two ends.
    const struct {
        std::function<HRESULT(const Route&)> edit;
        Points corners;
    } cases[] = {
        {[](const Route& route) {
             return route->InsertFreePoint(1, {5, 6});
         },
         {{10, 12}, {2, 4}, {6, 8}}},
        {[](const Route& route) {
             // Place 3 is one past the two existing points, so this insertion appends.
             return route->InsertFreePoint(3, {5, 6});
         },
         {{2, 4}, {6, 8}, {10, 12}}},
        {[](const Route& route) {
             return route->ReplaceFreePoint(2, {5, 6});
         },
         {{2, 4}, {10, 12}}},
        {[](const Route& route) { return route->RemoveFreePoint(1); }, {{6, 8}}},
        {[](const Route& route) {
             return route->UpdateFreePoints({{5, 6}});
         },
         {{10, 12}}},
        {[](const Route& route) { return route->RemoveAllFreePoints(); }, {}},
        {[](const Route& route) { return route->ResetPoints(); }, {}},
        {[](const Route& route) { return route->SetVisuMode(Straight); }, {}},
        {[](const Route& route) { return route->SetVisuRepresentation(OrvVisuRepresentation::Bezier); },
         {{2, 4}, {6, 8}}},
    };
    Sheet sheet{{.scale = 2}};
    const Route route = DrawRoute(sheet, kStaircase);
    // Gives each edit something to empty, even the change of representation, which moves no
    // corner. Undo brings the gap back with the rest, so each round starts from the same dump.
    AddSomeGap(route);
    EventLog events{sheet.root, route};
    const std::string stored = sheet.Dump();
    const Points drawn = PointsOf(route);

    for (const auto& [edit, corners] : cases) {
        Points expected = corners;
        expected.InsertAt(1, {0, 0});
        expected.Append({18, 18});
        // Drops the events of the set-up or of the last undo, so that the check below hears this
        // edit alone.
        events.TakeAny();
        EXPECT_EQ(sheet.Step([&, &edit = edit] { return edit(route); }), S_OK);
        EXPECT_EQ(PointsOf(route), expected);
        EXPECT_EQ(CountGaps(route), 0);
        EXPECT_TRUE(events.TakeAny());

        sheet.Undo();
        EXPECT_EQ(sheet.Dump(), stored);
        EXPECT_EQ(PointsOf(route), drawn);
    }
}

TEST(FreePoints, RemovingTheLastOneAlsoEmptiesTheGapsAndIsAnnounced)
{
    Sheet sheet;
    const auto route = DescriptionOf(DrawRoute(sheet, {{0, 0}, {1, 2}, {9, 9}}));
    AddSomeGap(route);
    EventLog events{sheet.root, route};
    EXPECT_EQ(route->RemoveFreePoint(1), S_OK);
    // The attribute is unset, not left behind as an empty list.
    EXPECT_FALSE(Stored(route, "freepoints").HasValue());
    EXPECT_EQ(CountGaps(route), 0);
    EXPECT_TRUE(events.TakeAny());
}

TEST(FreePoints, BadEditsAreRefusedAndChangeNothing)
{
    Sheet sheet;
    const auto route = DescriptionOf(DrawRoute(sheet, kStaircase));
    const std::string before = sheet.Dump();
    Point point;
    // The braced list is evaluated from left to right before the first comparison, so the dump
    // below judges all the calls together. With two points, places 1 and 2 can be read, replaced
    // or removed, and insertion takes 1 to 3. An empty list is refused as well;
    // RemoveAllFreePoints is the call that empties a route.
    for (const HRESULT result :
         {route->GetFreePoint(0, point), route->GetFreePoint(3, point), route->InsertFreePoint(0, point),
          route->InsertFreePoint(4, point), route->ReplaceFreePoint(3, point), route->RemoveFreePoint(-1),
          route->RemoveFreePoint(3), route->SetFreePoints({}), route->UpdateFreePoints({}),
          route->InsertFreePoint(1, {kNaN, 0}), route->ReplaceFreePoint(1, {0, kNaN})})
        EXPECT_EQ(result, E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(FreePoints, ThoseOfAnAutomaticRouteAreOnlyRemovedInAnOldView)
{
    // Replacing works in both views, while reading, removing and resetting succeed at version 1
    // and fail at version 10. So point holds (5, 6) in the old view and keeps its default in the
    // other.
    for (const auto& [version, expected] : {std::pair{1, S_OK}, {10, E_UNEXPECTED}}) {
        Sheet sheet{{.version = version}};
        const auto route = DescriptionOf(DrawRoute(sheet, kStaircase, Automatic));
        EXPECT_EQ(route->ReplaceFreePoint(2, {5, 6}), S_OK);
        Point point;
        EXPECT_EQ(route->GetFreePoint(2, point), expected);
        EXPECT_EQ(point, expected == S_OK ? Point(5, 6) : Point());
        EXPECT_EQ(route->RemoveFreePoint(1), expected);
        // Uses place 1 again, because the second point has moved up to it. In the old view this
        // takes the last point, and the reset that follows still answers S_OK.
        EXPECT_EQ(route->RemoveFreePoint(1), expected);
        EXPECT_EQ(route->ResetPoints(), expected);
        EXPECT_EQ(Stored(route, "freepoints").HasValue(), expected != S_OK);
        EXPECT_EQ(sheet.reports.TakeAny(), expected != S_OK);
    }
}

TEST(RouteDescription, WhatAModeHasNoUseForDoesNothing)
{
    Sheet sheet;
    const auto route = DescriptionOf(AddZRoute(sheet));
    route->SetVisuMode(Straight);
    const std::string before = sheet.Dump();
    Point point;
    Points points;
    ZemRawColldouble values{7};
    // S_FALSE says that the call has nothing to do in Straight mode, as against the E_UNEXPECTED
    // of a refused one. Outputs stay as they were, which the 7 in values shows.
    for (const HRESULT result :
         {route->GetFreePoints(points), route->GetFreePoint(1, point), route->SetFreePoints({1, 2}),
          route->UpdateFreePoints({point}), route->InsertFreePoint(1, point), route->ReplaceFreePoint(1, point),
          route->RemoveFreePoint(1), route->RemoveAllFreePoints(), route->ClearFreePoints(),
          route->SetCheckPoint(1, 2, 3), route->SetCheckPointValues({1, 2, 3}), route->GetCheckPointValues(values)})
        EXPECT_EQ(result, S_FALSE);
    // The facade answers S_OK for each.
    const ZemIOrvRouteDescription_var facade = route;
    for (const HRESULT result :
         {facade->GetFreePoints(points), facade->GetFreePoint(1, point), facade->UpdateFreePoints({point}),
          facade->InsertFreePoint(1, point), facade->ReplaceFreePoint(1, point), facade->RemoveFreePoint(1),
          facade->RemoveAllFreePoints(), facade->SetCheckPoint(1, 2, 3)})
        EXPECT_EQ(result, S_OK);
    EXPECT_EQ(values, ZemRawColldouble{7});
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(RouteDescription, IncompleteStoredPointsAreLeftOut)
{
    Sheet sheet;
    const auto free = DescriptionOf(DrawRoute(sheet, kStaircase));
    // Coordinates are stored as a flat list and read in pairs: (5, 6) is a point, and the 7 is
    // left over.
    free->SetFreePoints({5, 6, 7});
    EXPECT_EQ(PointsOf(free), (Points{{0, 0}, {5, 6}, {9, 9}}));

    const auto dragged = DescriptionOf(AddZRoute(sheet));
    // Three reals make one check point: stored number, x and y. The number 1e300 fits no int, so
    // its entry is skipped; (1, 20, 0) drags the segment to x = 20; the last entry lacks a value,
    // so its 70 is not used.
    EXPECT_EQ(dragged->SetCheckPointValues({1e300, 0, 0, 1, 20, 0, 1, 70}), S_OK);
    EXPECT_EQ(dragged->Refresh(), S_OK);
    EXPECT_TRUE(Near(PointsOf(dragged), ZThrough(20)));
    ZemRawColldouble handles;
    dragged->GetCheckPointSegments(handles);
    // This list is less strict than the drawing: it takes the first value of each group, including
    // the odd one and the unfinished one.
    EXPECT_EQ(handles, (ZemRawColldouble{1e300, 1, 1}));
    // Writing drops the unfinished tail and appends a full group. The stored number is twice the
    // given one less 1, so check point 2 is stored as 3.
    dragged->SetCheckPoint(2, 8, 9);
    EXPECT_EQ(Stored(dragged, "checkpoints").GetReals(), (ZemRawColldouble{1e300, 0, 0, 1, 20, 0, 3, 8, 9}));
}

TEST(CheckPoints, ADragOutlivesEveryHandleAndIsUndoneAndRedone)
{
    Sheet sheet;
    // The test holds no strong handle after this line, so the drag must live in the model and not
    // in an object that a handle keeps alive.
    const ZemWeakHandle route{AddZRoute(sheet)};
    sheet.Step([&] { return ZemIOrvRouteDescription_var(route.Lock())->SetCheckPoint(1, 30, 0); });
    EXPECT_TRUE(Near(PointsOf(route.Lock()), ZThrough(30)));
    sheet.Undo();
    EXPECT_TRUE(Near(PointsOf(route.Lock()), ZThrough(50)));
    sheet.Redo();
    EXPECT_TRUE(Near(PointsOf(route.Lock()), ZThrough(30)));
}

TEST(CheckPoints, ThereIsOnePerInnerSegmentInUnscaledCoordinates)
{
    Sheet sheet{{.scale = 2}};
    const ZemIOrvRouteDescription_var route = AddRoute(sheet, {0, 0}, kRight, {-50, 30}, kLeft);
    // Check points 1 and 3 are on vertical segments and take x; 2 is on a horizontal one and takes
    // y. The second drag of 3 replaces the first where it stands in the list: -99 is gone, and x =
    // -70 is drawn at -140.
    for (const auto& [segment, point] : {std::pair<int, Point>{3, {-99, 0}}, {2, {0, 4}}, {3, {-70, 1}}})
        EXPECT_EQ(route->SetCheckPoint(segment, point.x, point.y), S_OK);
    EXPECT_EQ(route->SetCheckPoint(1, kNaN, 0), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kFalseCondition}));
    EXPECT_TRUE(Near(PointsOf(route), {{0, 0}, {10, 0}, {10, 8}, {-140, 8}, {-140, 60}, {-100, 60}}));

    ZemRawColldouble values;
    DescriptionOf(route)->GetCheckPointValues(values);
    EXPECT_EQ(values, (ZemRawColldouble{5, -70, 1, 3, 0, 4}));
    route->GetCheckPointSegments(values);
    EXPECT_EQ(values, (ZemRawColldouble{5, 3}));
    Point handle;
    // Takes the stored number, not the one given to SetCheckPoint: 3 is check point 2. Its segment
    // runs from x = 10 to x = -140 at y = 8, so the middle is at -65.
    route->GetLinkHandlePosition(3, handle.x, handle.y);
    EXPECT_EQ(handle, Point(-65, 8));
    // No segment has number 99, yet the values change: they pass through float, and 0.1 comes back
    // as 0.1f.
    Point unknown{0.1, 0.2};
    route->GetLinkHandlePosition(99, unknown.x, unknown.y);
    EXPECT_EQ(unknown, Point(0.1f, 0.2f));
}

TEST(CheckPoints, UndoBringsBackADragThatAMoveOrAClearingHadChanged)
{
    Sheet sheet;
    const ZemIOrvRoute_var route = AddZRoute(sheet);
    DescriptionOf(route)->SetCheckPoint(1, 30, 0);

    // With the end at x = 40, a turn at 30 would lie behind it, so the path turns halfway again,
    // at (40 + 100) / 2 = 70.
    sheet.Step([&] { return route->SetExtremityAPosition(40, 0); });
    EXPECT_TRUE(Near(PointsOf(route), {{40, 0}, {70, 0}, {70, 50}, {100, 50}}));
    sheet.Undo();
    EXPECT_TRUE(Near(PointsOf(route), ZThrough(30)));

    sheet.Step([&] { return DescriptionOf(route)->ClearCheckPoints(); });
    EXPECT_TRUE(Near(PointsOf(route), ZThrough(50)));
    sheet.Undo();
    EXPECT_TRUE(Near(PointsOf(route), ZThrough(30)));
    sheet.Redo();
    EXPECT_TRUE(Near(PointsOf(route), ZThrough(50)));
}

TEST(RouteDescription, RoutesFollowTheScaleOfTheirViewAlsoThroughUndo)
{
    Sheet sheet;
    const ZemIOrvRoute_var dragged = AddZRoute(sheet);
    DescriptionOf(dragged)->SetCheckPoint(1, 30, 0);
    const ZemIOrvRoute_var free = DrawRoute(sheet, kStaircase);
    EXPECT_EQ(PointsOf(free), kStaircase);
    // A new scale empties the gaps just as an edit does.
    AddSomeGap(free);

    // Nothing is called on the routes themselves; the change of the view has to reach them. The
    // drag at x = 30 is then drawn at 60.
    sheet.Step([&] { return ZemIRekViewPositioning_var(sheet.view)->SetScale(2); });
    EXPECT_TRUE(Near(PointsOf(dragged), {{0, 0}, {60, 0}, {60, 100}, {200, 100}}));
    EXPECT_EQ(PointsOf(free), (Points{{0, 0}, {2, 4}, {6, 8}, {18, 18}}));
    EXPECT_EQ(CountGaps(free), 0);

    sheet.Undo();
    EXPECT_TRUE(Near(PointsOf(dragged), ZThrough(30)));
    EXPECT_EQ(PointsOf(free), kStaircase);
}

TEST(RouteDescription, ARouteThatWasNeverActivatedFollowsTheScaleOfItsView)
{
    // As a creation that fails half-way would leave it: a route of the view, connected at one end, that nothing
    // activates.
    Sheet sheet{{.version = 1}};
    const TwoPortSymbol symbol{sheet, {20, 10}};
    const ZemIOrvRouteAccess_var unactivated = sheet.NewFeature("OrvRoute");
    ASSERT_EQ(ZemIOrvSymbolSet_var(sheet.root)->AddRoute(unactivated), S_OK);
    ZemIOrvExtremityFactory_var(unactivated)->CreateExtremities();
    ASSERT_EQ(unactivated->ConnectExtremityA(symbol.right), S_OK);
    const ZemIOrvRouteDescription_var route = unactivated;

    double scale = 1;
    // Each round leaves its mode, free point and scale to the next: straight from 1 to 2, free
    // from 2 to 1, free from 1 to 2. The variable scale holds the old value for the ratio.
    for (const auto& [mode, newScale] : {std::pair{Straight, 2.0}, std::pair{Free, 1.0}, std::pair{Free, 2.0}}) {
        ASSERT_EQ(route->SetVisuMode(mode), S_OK);
        if (mode == Free && FreePointsOf(route).IsEmpty()) {
            ASSERT_EQ(route->InsertFreePoint(1, {60, 10}), S_OK);
        }
        const Points before = PointsOf(route);
        sheet.Step([&, newScale = newScale] { return ZemIRekViewPositioning_var(sheet.view)->SetScale(newScale); });
        const Points after = PointsOf(route);
        ASSERT_EQ(after.Size(), before.Size());
        // The connected end follows its port and not the ratio, because the distance from symbol
        // to port is not scaled: (30, 10) at scale 1 becomes (50, 20) at scale 2.
        EXPECT_TRUE(Near(after.First(), InView(symbol.right))) << after;
        if (mode == Free) {
            // Place 2 is the free point, which does follow the ratio: 0.5 in the second round and
            // 2 in the third.
            EXPECT_TRUE(Near(after[2], before[2] * (newScale / scale))) << after;
        }

        sheet.Undo();
        EXPECT_TRUE(Near(PointsOf(route), before));
        // Puts the new scale back, so that the next round starts from the value noted in scale.
        sheet.Redo();
        scale = newScale;
    }
}

TEST(RouteDescription, ADeletedRouteFailsItsEdits)
{
    Sheet sheet;
    const auto route = DescriptionOf(DrawRoute(sheet, kStaircase));
    ZemISpecObject_var(route)->Delete();
    for (const HRESULT result : {route->ApplyModification(), route->SetCheckPoint(1, 2, 3), route->RemoveFreePoint(1),
                                 route->SetVisuRepresentation(OrvVisuRepresentation::Bezier)})
        EXPECT_EQ(result, E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(PositionOnRoute, NamesTheNearestStretchAndItsHorizontalSense)
{
    using enum OrvRoutePart;
    using enum OrvDirectionCode;
    // Despite the doubled corner the route is judged as one line of length 9: x = 1 is at the
    // start, 4.5 in the middle and 8 at the end.
    const Points straight{{0, 0}, {2, 0}, {2, 0}, {9, 0}};
    // A vertical stretch takes part and sense from the horizontal one before it, so (-5, 5)
    // answers Start and Left. At the end the sense is seen backwards from the end: the last
    // stretch runs to the left and gives Right.
    const Points winding{{0, 0}, {-5, 0}, {-5, 10}, {40, 10}, {40, 20}, {-60, 20}};
    const Points upward{{0, 0}, {0, 9}}; // Upwards counts as to the right, downwards as to the left.
    const struct {
        // A reference, so the point lists above have to outlive the table.
        const Points& route;
        Point point;
        OrvRoutePart part;
        OrvDirectionCode direction;
    } cases[] = {
        {straight, {1, 0}, Start, Right},   {straight, {4.5, 0.2}, Middle, Right}, {straight, {8, 0}, End, Left},
        {straight, {8, 5}, Start, Right},   {winding, {-5, 5}, Start, Left},       {winding, {0, 10}, Middle, Right},
        {winding, {40, 15}, Middle, Right}, {winding, {0, 20}, End, Right},        {upward, {0, 1}, Start, Right},
        {upward, {0, 8}, End, Left},
    };
    Sheet sheet;
    for (const auto& expected : cases) {
        OrvRoutePart part{};
        OrvDirectionCode direction{};
        const auto route = DescriptionOf(DrawRoute(sheet, expected.route));
        EXPECT_EQ(route->ComputePositionOnRoute(expected.point, part, direction), S_OK);
        EXPECT_EQ(part, expected.part) << expected.point;
        EXPECT_EQ(direction, expected.direction) << expected.point;
    }

    // Both values differ from the defaults, to show that a failure leaves the outputs alone. The
    // two ends coincide, so there is no stretch to name.
    OrvRoutePart part = Middle;
    OrvDirectionCode direction = Up;
    const auto dot = DescriptionOf(DrawRoute(sheet, {{3, 3}, {3, 3}}));
    EXPECT_EQ(dot->ComputePositionOnRoute({3, 3}, part, direction), E_UNEXPECTED);
    EXPECT_TRUE(part == Middle && direction == Up);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
}
