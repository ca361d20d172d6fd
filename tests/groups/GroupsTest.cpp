/*
 * Drives the group manager of a view over sheets of two-port symbols joined by routes, and checks
 * what grouping, placing, recentring, ungrouping and undo do to the places of ports and the ends
 * of routes. The fixture repeats its tests in views of version 1 and of version 10; the
 * free-standing tests make sheets of their own for cases such as empty groups, unreadable
 * placements and huge coordinates. A typical test records port places or a dump of the sheet, runs
 * one operation and compares. Refusals are judged by the returned value together with the
 * collected reports, the unchanged dump or both.
 */
#include "support/Groups.h"
#include "ZemHostShapes.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioning.h"
#include "ZemITamPosition2D.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

// GetSymbols adds to the list it is handed, so each call starts from an empty one. With
// `recursive` the symbols inside nested groups are listed too, without it only those held
// directly.
Objects SymbolsOf(const ZemIOrvSymbolSet_var& set, bool recursive)
{
    Objects symbols;
    set->GetSymbols(symbols, recursive);
    return symbols;
}

/// Three symbols in a row and two automatic routes, of which the first is held on the line y = 40.
struct Groups : testing::TestWithParam<int> {
    // The body runs after the member initializers, so both automatic routes are already built when
    // the view takes the tested version. Setting the version any earlier would have them built in
    // an old view when the parameter is 1.
    Groups() { ZemIOrvVersion_var(sheet.root)->SetVersion(GetParam()); }

    // The order is that of the route ends: `held` runs from a.right to b.left and `free` from
    // b.right to c.left. ExpectRoutesJoinThePorts compares position by position, so the two must
    // change together.
    Points PortPlaces() const { return {InView(a.right), InView(b.left), InView(b.right), InView(c.left)}; }

    // Reads both paths afresh and compares only their ends with the ports, besides asking for legs
    // along the axes. It therefore also holds after an edit that gives a route other corners.
    void ExpectRoutesJoinThePorts() const
    {
        const Points first = PointsOf(held), second = PointsOf(free);
        EXPECT_TRUE(Near({first.First(), first.Last(), second.First(), second.Last()}, PortPlaces()));
        EXPECT_TRUE(IsAxisParallel(first));
        EXPECT_TRUE(IsAxisParallel(second));
    }

    // Members are initialised in the order of their declaration: the symbols need the sheet, and
    // the routes need the ports of the symbols.
    Sheet sheet;
    // The ports lie 10 to the left and right of a symbol's place, so at the start `held` joins
    // (10, 0) to (90, 0) and `free` joins (110, 0) to (250, 60).
    TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {100, 0}}, c{sheet, {260, 60}};
    ZemIOrvRoute_var held = BuildRoute(sheet, a.right, b.left, {ZemMathLine2D{{50, 40}, kRight}});
    ZemIOrvRoute_var free = BuildRoute(sheet, b.right, c.left);
    ZemIOrvGroupManager_var manager = sheet.view;
};

INSTANTIATE_TEST_SUITE_P(InOldAndNewViews, Groups, testing::Values(1, 10));

} // namespace

TEST_P(Groups, NestingRecentringAndUngroupingMoveNothing)
{
    const Points places = PortPlaces();
    const Points heldPath = PointsOf(held);
    // The constraint is counted as well as the path compared, because a route could keep its
    // points and still have lost the line that holds it.
    const auto expectNothingMoved = [&] {
        EXPECT_TRUE(Near(PortPlaces(), places));
        EXPECT_TRUE(Near(PointsOf(held), heldPath));
        EXPECT_EQ(Stored(held, "Constraints").Size(), 1);
        ExpectRoutesJoinThePorts();
    };

    const ZemIOrvGroupAccess_var inner = manager->CreateGroup({a.symbol, b.symbol});
    const ZemIOrvGroupAccess_var outer = manager->CreateGroup({inner, c.symbol});
    expectNothingMoved();
    // The group stands at the centre of the box round its members. Symbols of 20 x 10 at (0, 0),
    // (100, 0) and (260, 60) span (-10, -5) to (270, 65), whose centre is (130, 30).
    EXPECT_EQ(Stored(outer, "position").GetReals(), (ZemRawColldouble{130, 30}));
    // The inner group is no symbol itself, so the direct listing gives c alone, while the
    // recursive one below reaches a and b through it.
    EXPECT_EQ(SymbolsOf(outer, false), Objects{c.symbol});
    EXPECT_EQ(SymbolsOf(sheet.root, true), (Objects{a.symbol, b.symbol, c.symbol}));

    // A group is made with its centre fixed. Clearing the stored value is what lets Update
    // recentre it; Recenter and Update on a group left as made are refused in
    // RefusalsChangeNothing.
    for (const auto& group : {inner, outer}) Stored(group, "fixedCenter").SetInteger(0);
    ASSERT_EQ(inner->Update(), S_OK);
    expectNothingMoved();

    // The outer group has to go first, since a group held by another one cannot be ungrouped.
    ASSERT_EQ(manager->Ungroup(outer), S_OK);
    ASSERT_EQ(manager->Ungroup(inner), S_OK);
    expectNothingMoved();
    // Dissolving the outer group leaves c directly in the root beside the inner group; dissolving
    // the inner one then adds a and b behind it. Hence the order c, a, b.
    EXPECT_EQ(SymbolsOf(sheet.root, false), (Objects{c.symbol, a.symbol, b.symbol}));
    // A group that is already dissolved is no error: the second call answers S_FALSE.
    EXPECT_EQ(manager->Ungroup(inner), S_FALSE);
}

TEST_P(Groups, RoutesFollowAMovedTurnedAndScaledGroup)
{
    const ZemIOrvGroupAccess_var inner = manager->CreateGroup({b.symbol});
    const ZemIOrvGroupAccess_var outer = manager->CreateGroup({inner, c.symbol});
    // The three values are set one at a time, and the routes must join the ports after each, not
    // only once the placement is complete.
    ASSERT_EQ(outer->SetPosition({200, 300}), S_OK);
    ExpectRoutesJoinThePorts();
    ASSERT_EQ(outer->SetAngle(ZemPIBY2), S_OK);
    ExpectRoutesJoinThePorts();
    ASSERT_EQ(outer->SetScale(2), S_OK);
    ExpectRoutesJoinThePorts();

    // The group is centred at (180, 30). The left port of b, at (90, 0), lies (-90, -30) from
    // there; the quarter turn makes that (30, -90), the scale (60, -180), and the position (200,
    // 300) gives (260, 120). a is in no group, so its port stays at (10, 0).
    const Points places{{10, 0}, {260, 120}, {260, 160}, {140, 440}};
    EXPECT_TRUE(Near(PortPlaces(), places));
    ASSERT_EQ(manager->Ungroup(outer), S_OK);
    ASSERT_EQ(manager->Ungroup(inner), S_OK);
    EXPECT_TRUE(Near(PortPlaces(), places));
    ExpectRoutesJoinThePorts();
}

TEST_P(Groups, ANewPlacementKeepsTheConstraintThatAFalseInterimPlaceWouldDrop)
{
    // With the new position but the old angle, the held line would meet the route only at its last leg.
    const ZemIOrvGroupAccess_var group = manager->CreateGroup({b.symbol});
    // Matrix and position go in by one call, so the routes see only the final place. Set one after
    // the other, they would pass through the interim place, where the left port of b is at (90,
    // 40), on the held line itself.
    ASSERT_EQ(group->SetTransformation({ZemMath2x2Matrix::Rotation(ZemPIBY2), {100, 40}}), S_OK);

    EXPECT_TRUE(Near(InView(b.left), {100, 30}));
    EXPECT_EQ(Stored(held, "Constraints").Size(), 1);
    const Points path = PointsOf(held);
    const auto isOnTheHeldLine = [](const Point& corner) { return std::abs(corner.y - 40) < kNear; };
    bool runsOnTheHeldLine = false;
    // Points count from 1, and the loop stops before the last one, so the last leg is left out:
    // running along the line only there would not show that the constraint still shapes the route.
    for (int corner = 2; corner < path.Size(); ++corner)
        runsOnTheHeldLine = runsOnTheHeldLine || (isOnTheHeldLine(path[corner - 1]) && isOnTheHeldLine(path[corner]));
    EXPECT_TRUE(runsOnTheHeldLine);
    ExpectRoutesJoinThePorts();
}

TEST_P(Groups, InAScaledViewMembersKeepTheirPlacesAndTheirRoutes)
{
    ZemIRekViewPositioning_var(sheet.view)->SetScale(2);
    // The middle between the ports is compared, not the ports: in a scaled view a grouped symbol
    // takes the scale in its size too, so its ports move apart on grouping while their middle
    // stays at 2 * (100, 0).
    const auto expectBInPlace = [&] {
        EXPECT_TRUE(Near((InView(b.left) + InView(b.right)) / 2, {200, 0}));
        EXPECT_EQ(Stored(held, "Constraints").Size(), 1);
        ExpectRoutesJoinThePorts();
    };
    const ZemBaseUnknown_var group = manager->CreateGroup({b.symbol, c.symbol});
    expectBInPlace();
    ASSERT_EQ(manager->Ungroup(group), S_OK);
    expectBInPlace();
}

TEST_P(Groups, UngroupingEmptiesTheGroupAndCanBeUndone)
{
    const ZemIOrvGroupAccess_var group = manager->CreateGroup({b.symbol, c.symbol});
    // A scale of -1 turns the group half round about its centre (180, 30). The left port of b goes
    // from (90, 0) to (270, 60), which is where it must still be after ungrouping.
    ASSERT_EQ(group->SetScale(-1), S_OK);
    const std::string grouped = sheet.Dump();

    ASSERT_EQ(sheet.Step([&] { return manager->Ungroup(group); }), S_OK);
    EXPECT_TRUE(Near(InView(b.left), {270, 60}));
    EXPECT_FALSE(Stored(group, "objects").HasValue());
    // GetGroups adds to the list, so an entry put in beforehand must come back alone: no group is
    // left, and nothing was cleared.
    Objects groups{a.symbol};
    manager->GetGroups(groups);
    EXPECT_EQ(groups, Objects{a.symbol});

    sheet.Undo();
    EXPECT_EQ(sheet.Dump(), grouped);
    ExpectRoutesJoinThePorts();
}

// With no box to map, the transformation is not applied either: the corners are (0, 0) and not its
// translation (5, 7).
TEST_P(Groups, WithoutAMemberThatHasABoxAllCornersAreTheOrigin)
{
    const ZemBaseUnknown_var formless = sheet.NewFeature("Orv2DShape");
    ASSERT_EQ(ZemHost::AddShape(sheet.root, formless), S_OK);
    for (const Objects& members : {Objects{}, Objects{formless}}) {
        const ZemIOrvBoundingBoxAccess_var group = manager->CreateGroup(members);
        // The corners start at (1, 1), so that one the call left untouched would show.
        Points corners{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
        group->GetBoundingBox(ZemMathTransformation2D{Vector{5, 7}}, corners[1], corners[2], corners[3], corners[4]);
        EXPECT_TRUE(Near(corners, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    }
}

TEST_P(Groups, RecentringFollowsTheBoxOfTheMembers)
{
    const ZemBaseUnknown_var shape = ZemHost::CreateRectangle(sheet.document, {260, 100}, 20, 10);
    ZemHost::AddShape(sheet.root, shape);
    const ZemIOrvGroupAccess_var group = manager->CreateGroup({shape, c.symbol});
    // The matrix is a quarter turn with scale 2. The members span (250, 55) to (270, 105), so the
    // group was made at (260, 80), and c lies at (0, -20) in it.
    group->SetTransformation({{0, -2, 2, 0}, {300, 80}});
    // The position is taken in the frame of the group. In it the members now span (-10, -65) to
    // (10, 25), with the centre (0, -20).
    c->SetPosition({0, -60});
    const Points places = PortPlaces();

    Stored(group, "fixedCenter").SetInteger(0);
    ASSERT_EQ(group->Recenter(), S_OK);
    Point position;
    group->GetPosition(position);
    // The new centre (0, -20) maps to (40, 0) under the matrix, and added to (300, 80) that gives
    // (340, 80). The members' places in the group change by the opposite amount, so the ports
    // stay.
    EXPECT_TRUE(Near(position, {340, 80}));
    EXPECT_TRUE(Near(PortPlaces(), places));

    // The box is asked for in the group's own frame, where it is now centred on the origin: 20
    // wide and 90 high.
    Points corners{{}, {}, {}, {}};
    ZemIOrvBoundingBoxAccess_var(group)->GetBoundingBox({}, corners[1], corners[2], corners[3], corners[4]);
    EXPECT_TRUE(Near(corners, {{-10, -45}, {10, -45}, {-10, 45}, {10, 45}}));
}

TEST_P(Groups, UpdateRecentresFromTheOutermostGroupDown)
{
    const ZemIOrvGroupAccess_var inner = manager->CreateGroup({a.symbol, b.symbol});
    const ZemIOrvGroupAccess_var outer = manager->CreateGroup({inner, c.symbol});
    for (const auto& group : {inner, outer}) Stored(group, "fixedCenter").SetInteger(0);
    // Within the inner group, which stands at (50, 0), this puts a at (0, -40) in the view, so
    // that the centres of both groups are out of date.
    a->SetPosition({-50, -40});
    const Points places = PortPlaces();

    // In the view the inner group's members now span (-10, -45) to (110, 5), and all three (-10, -45) to (270, 65).
    ASSERT_EQ(inner->Update(), S_OK);
    Point outerPosition, innerPosition;
    outer->GetPosition(outerPosition);
    inner->GetPosition(innerPosition);
    EXPECT_TRUE(Near(outerPosition, {130, 10}));
    // A nested group's position is in the frame of the group that holds it, here (-80, -30). Were
    // the inner group recentred first, moving the outer one would leave this value referring to
    // the old centre.
    EXPECT_TRUE(Near(innerPosition, Point{50, -20} - Vector{130, 10}));
    EXPECT_TRUE(Near(PortPlaces(), places));
    ExpectRoutesJoinThePorts();
}

TEST_P(Groups, RefusalsChangeNothing)
{
    const ZemIOrvGroupAccess_var inner = manager->CreateGroup({a.symbol});
    manager->CreateGroup({inner});
    const std::string before = sheet.Dump();

    // A member that already belongs to a group is turned down without a report, whereas a route,
    // which cannot be a member at all, leaves one.
    EXPECT_FALSE(manager->CreateGroup({b.symbol, a.symbol}));
    EXPECT_FALSE(sheet.reports.TakeAny());
    EXPECT_FALSE(manager->CreateGroup({b.symbol, free}));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});

    // The list is evaluated from left to right before the loop starts, so the six calls have all
    // been made when the first result is checked, and the reports are counted together.
    for (const HRESULT refused : {manager->Ungroup(inner), inner->Recenter(), inner->Update(), inner->SetScale(0),
                                  inner->SetAngle(NAN), inner->SetPosition({INFINITY, 0})})
        EXPECT_EQ(refused, E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List(6, kFalseCondition));
    EXPECT_EQ(sheet.Dump(), before);
}

// A member named twice, deleted, of another view, or a shape that a symbol shows cannot come in, and the grouping is
// refused before the group is made, so that no member is left in a group that nothing shows as one, and no symbol
// loses a shape.
TEST_P(Groups, MembersThatCannotComeInAreRefusedBeforeTheGroupIsMade)
{
    const ZemBaseUnknown_var deletedSymbol = TwoPortSymbol{sheet, {0, 200}}.symbol;
    const ZemBaseUnknown_var deletedGroup = manager->CreateGroup({TwoPortSymbol{sheet, {0, 300}}.symbol});
    for (const ZemISpecObject_var gone : {deletedSymbol, deletedGroup}) ASSERT_EQ(gone->Delete(), S_OK);
    const ZemBaseUnknown_var otherView = ZemHost::CreateView(sheet.document);
    const ZemBaseUnknown_var elsewhere = ZemHost::PlaceSymbol(otherView, TwoPortReference(sheet), {0, 0});
    // Follows the stored links from the symbol to its representation and takes the first of the
    // geometries there, a shape the symbol already shows.
    const ZemBaseUnknown_var shown = Stored(Stored(c.symbol, "compRepresentation").GetLink(), "geometries").GetLink(1);
    ASSERT_TRUE(shown);
    // Taken after the deletions and the second view, so that the dump covers nothing but the
    // refused calls.
    const std::string before = sheet.Dump();

    const std::pair<const char*, Objects> refused[] = {{"twice", {c.symbol, c.symbol}},
                                                       {"deleted symbol", {c.symbol, deletedSymbol}},
                                                       {"deleted group", {deletedGroup}},
                                                       {"other view", {c.symbol, elsewhere}},
                                                       {"shape of a symbol", {c.symbol, shown}}};
    for (const auto& [name, members] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager->CreateGroup(members));
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
        EXPECT_EQ(sheet.Dump(), before);
    }
    // The same symbol can be grouped by the manager of its own view, so it was the view that made
    // the difference above.
    EXPECT_TRUE(ZemIOrvGroupManager_var(otherView)->CreateGroup({elsewhere}));
}

// A grouping that fails half-way keeps the members that came into the group, and in a scaled view they take the scale
// there, so their routes end elsewhere while the step lasts; undo brings the routes back with them, also a route that
// read its ends in the step.
TEST(Group, UndoOfOneRefusedHalfWayInAScaledViewBringsItsRoutesBack)
{
    for (const int version : {1, 10}) {
        SCOPED_TRACE(version);
        Sheet sheet{{.scale = 2, .version = version}};
        const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {100, 0}}, unplaced{sheet, {0, 100}};
        // Found only when the group comes to place its members.
        ASSERT_EQ(Stored(unplaced.symbol, "transfoContext").SetReals({1, 0, 0, 1, kNaN, 0}), S_OK);
        // The route is made and read before the grouping, so `path` and `before` hold the state
        // that undo must bring back.
        const ZemIOrvRoute_var route = AddRoute(sheet, a.right, b.left);
        DescriptionOf(route)->SetVisuMode(OrvVisuMode::Straight);
        const Points path = PointsOf(route);
        const std::string before = sheet.Dump();
        // The route reads its ends next in the step, as a drawing of the sheet would.
        DescriptionOf(route)->ApplyModification();
        // The step is left open round the check, because the displaced ends can be seen only until
        // undo.
        sheet.Step([&] {
            EXPECT_FALSE(ZemIOrvGroupManager_var(sheet.view)->CreateGroup({a.symbol, unplaced.symbol}));
            EXPECT_NE(PointsOf(route), path);
        });
        EXPECT_EQ(sheet.reports.Take(), Reports::List(2, kFalseCondition));
        ASSERT_TRUE(sheet.Undo());
        EXPECT_EQ(sheet.Dump(), before);
        EXPECT_EQ(PointsOf(route), path);
    }
}

TEST(Group, NestedFiftyDeepMovesItsMembersOnlyWithItselfAndAllAlike)
{
    // Each group holds the one before it and the next symbol of a row, whose neighbours are joined by routes.
    constexpr int kDepth = 50;
    const Sheet sheet;
    const ZemIOrvGroupManager_var manager = sheet.view;
    std::vector<TwoPortSymbol> row;
    Objects routes;
    for (int index = 0; index <= kDepth; ++index) {
        // The symbols stand 30 apart on five heights: number 7, for instance, is at (210, 40).
        row.emplace_back(sheet, Point{index * 30.0, index % 5 * 20.0});
        if (index > 0) routes.Append(AddRoute(sheet, row[index - 1].right, row[index].left));
    }
    const auto portPlaces = [&] {
        Points places;
        for (const TwoPortSymbol& symbol : row) {
            places.Append(InView(symbol.left));
            places.Append(InView(symbol.right));
        }
        return places;
    };
    const auto expectRoutesOnThePorts = [&] {
        // The list of routes counts from 1 and the row from 0, so route number i joins row[i - 1]
        // to row[i].
        for (int index = 1; index <= routes.Size(); ++index)
            EXPECT_TRUE(Near({PointsOf(routes[index]).First(), PointsOf(routes[index]).Last()},
                             Points{InView(row[index - 1].right), InView(row[index].left)}));
    };
    const Points before = portPlaces();
    std::vector<ZemIOrvGroupAccess_var> groups;
    // The first group takes two symbols; from then on `outer` is the group just made, which
    // becomes a member of the next.
    ZemBaseUnknown_var outer = row.front().symbol;
    for (int level = 1; level <= kDepth; ++level) {
        outer = manager->CreateGroup({outer, row[level].symbol});
        ASSERT_TRUE(outer) << level;
        groups.push_back(outer);
    }
    EXPECT_TRUE(Near(portPlaces(), before));

    Point position;
    ASSERT_EQ(groups.back()->GetPosition(position), S_OK);
    // Only the outermost group is moved. The 51 symbols must follow by the same vector, however
    // many groups lie between.
    ASSERT_EQ(groups.back()->SetPosition(position + Vector{30, -20}), S_OK);
    Points shifted;
    for (const Point& place : before) shifted.Append(place + Vector{30, -20});
    EXPECT_TRUE(Near(portPlaces(), shifted));
    expectRoutesOnThePorts();

    // Runs from the outermost group inwards, since each one can be dissolved only when no other
    // holds it.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) EXPECT_EQ(manager->Ungroup(*group), S_OK);
    EXPECT_FALSE(Stored(sheet.root, "GroupList").HasValue());
    EXPECT_TRUE(Near(portPlaces(), shifted));
    expectRoutesOnThePorts();
}

// The coordinate converter reads a group's placement, in the frame of what holds it, through its position.
TEST(Group, GivesItsPlacementAsAPositionInTheFrameOfItsParent)
{
    const Sheet sheet;
    const ZemIOrvGroupAccess_var group =
        ZemIOrvGroupManager_var(sheet.view)->CreateGroup({TwoPortSymbol{sheet, {}}.symbol});
    // A group of its own in the root has the view as its frame, so the values set here are the
    // ones to be read back.
    ASSERT_EQ(group->SetPosition({30, 40}), S_OK);
    ASSERT_EQ(group->SetAngle(ZemPIBY2), S_OK);
    ASSERT_EQ(group->SetScale(2), S_OK);
    const ZemITamPosition2D_var position = group;

    // The matrix is written by its columns: the x axis goes to (0, 2) and the y axis to (-2, 0), a
    // quarter turn with scale 2.
    EXPECT_TRUE(Near(position->GetMatrix(), {{{0, 2}, {-2, 0}}, {30, 40}}));
    double x = 0, y = 0, angle = 0, scale = 0;
    EXPECT_EQ(position->GetPosition(x, y), S_OK);
    EXPECT_EQ(Point(x, y), Point(30, 40));
    EXPECT_EQ(position->GetAngle(angle), S_OK);
    EXPECT_NEAR(angle, ZemPIBY2, kNear);
    EXPECT_EQ(position->GetScale(scale), S_OK);
    EXPECT_NEAR(scale, 2, kNear);
    EXPECT_TRUE(position->HasPosition());
    EXPECT_TRUE(position->IsRelativeToParent());
}

TEST(Group, ABoxUnderATurnGivesTheImageOfEachCorner)
{
    const Sheet sheet;
    const ZemIOrvBoundingBoxAccess_var group =
        ZemIOrvGroupManager_var(sheet.view)
            ->CreateGroup({TwoPortSymbol{sheet, {0, 0}}.symbol, TwoPortSymbol{sheet, {100, 0}}.symbol});
    // The box is (-60, -5) to (60, 5) in the group's frame.
    Points corners{{}, {}, {}, {}};
    group->GetBoundingBox({ZemMath2x2Matrix::Rotation(ZemPIBY2), {1, 2}}, corners[1], corners[2], corners[3],
                          corners[4]);
    // Corners are mapped one by one and not sorted into a new upright box: (-60, -5) turns to (5,
    // -60) and shifts to (6, -58), so the first corner is no longer the lowest in both
    // coordinates.
    EXPECT_TRUE(Near(corners, {{6, -58}, {6, 62}, {-4, -58}, {-4, 62}}));
}

TEST(Group, OfSymbolsBeyondAQuarterOfTheLargestNumberStandsAtTheirCentre)
{
    // At 0.6 and 0.9 of the largest double the sum of two coordinates already overflows to
    // infinity, and at 0.3 that of four does, so the centre cannot be had by adding up and
    // dividing afterwards.
    for (const double share : {0.3, -0.6, 0.9}) {
        const double far = share * std::numeric_limits<double>::max();
        SCOPED_TRACE(far);
        const Sheet sheet;
        const TwoPortSymbol low{sheet, {far, 0}}, high{sheet, {far, 40}};
        const ZemIOrvGroupAccess_var group =
            ZemIOrvGroupManager_var(sheet.view)->CreateGroup({low.symbol, high.symbol});
        ASSERT_TRUE(group);
        Point position;
        group->GetPosition(position);
        // The comparison is exact. At this size adding 10 does not change a double, so the box has
        // no width in x, and the centre must be `far` itself; in y it is halfway between -5 and
        // 45.
        EXPECT_EQ(position, Point(far, 20));
        EXPECT_EQ(InView(high.right), Point(far + 10, 40));

        // Centred already, it stays where it is.
        Stored(group, "fixedCenter").SetInteger(0);
        ASSERT_EQ(group->Recenter(), S_OK);
        group->GetPosition(position);
        EXPECT_EQ(position, Point(far, 20));
    }
}

TEST(Group, AnEmptyOneStandsAtTheOriginAndIsRecentredThere)
{
    const Sheet sheet;
    const ZemIOrvGroupManager_var manager = sheet.view;
    const ZemIOrvGroupAccess_var group = manager->CreateGroup({});
    ASSERT_TRUE(group);
    EXPECT_EQ(Stored(sheet.root, "GroupList").GetLinks(), Objects{group});
    EXPECT_TRUE(group->IsCenterFixed());
    // Starts away from the origin, so that the check below fails if GetPosition leaves its
    // argument alone.
    Point position{1, 1};
    group->GetPosition(position);
    EXPECT_TRUE(Near(position, {0, 0}));

    Stored(group, "fixedCenter").SetInteger(0);
    // An empty group can be moved, but with no members it has no centre to keep, and recentring
    // takes it back to the origin.
    ASSERT_EQ(group->SetPosition({7, 8}), S_OK);
    ASSERT_EQ(group->Recenter(), S_OK);
    group->GetPosition(position);
    EXPECT_TRUE(Near(position, {0, 0}));
    // The list goes in with an entry, which shows that a group without symbols adds nothing and
    // does not clear the list.
    Objects symbols{sheet.view};
    EXPECT_EQ(ZemIOrvSymbolSet_var(group)->GetSymbols(symbols, true), S_OK);
    EXPECT_EQ(symbols, Objects{sheet.view});

    EXPECT_EQ(manager->Ungroup(group), S_OK);
    EXPECT_FALSE(Stored(sheet.root, "GroupList").HasValue());
}

TEST(Group, WhosePlacementCannotBeReadIsNotDissolved)
{
    Sheet sheet;
    const ZemIOrvGroupAccess_var group =
        ZemIOrvGroupManager_var(sheet.view)->CreateGroup({TwoPortSymbol{sheet, {0, 0}}.symbol});
    // Written straight to the stored value, because SetScale refuses 0.
    Stored(group, "scale").SetReal(0);
    const std::string before = sheet.Dump();

    // A failing GetTransformation leaves its argument as it was, while GetMatrix, which has no
    // result code, falls back to the identity.
    ZemMathTransformation2D placement{Vector{3, 3}};
    EXPECT_EQ(group->GetTransformation(placement), E_UNEXPECTED);
    EXPECT_TRUE(Near(placement, ZemMathTransformation2D{Vector{3, 3}}));
    EXPECT_TRUE(Near(ZemITamPosition2D_var(group)->GetMatrix(), ZemMathTransformation2D{}));
    EXPECT_EQ(ZemIOrvGroupManager_var(sheet.view)->Ungroup(group), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(Group, AViewWithoutARootHasNoManagerToHandOnTo)
{
    Sheet sheet;
    const TwoPortSymbol symbol{sheet, {0, 0}};
    // A view made as a bare feature has no root below it, and the three calls of the manager then
    // fail with one report each.
    const ZemIOrvGroupManager_var view = sheet.NewFeature("WYLMemORVView");
    const std::string before = sheet.Dump();

    EXPECT_FALSE(view->CreateGroup({symbol.symbol}));
    // The caller's list must come back unchanged also when the call fails.
    Objects groups{symbol.symbol};
    EXPECT_EQ(view->GetGroups(groups), E_UNEXPECTED);
    EXPECT_EQ(groups, Objects{symbol.symbol});
    EXPECT_EQ(view->Ungroup(symbol.symbol), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List(3, kNullHandle));
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(GroupInAnOldView, KeepsItsRoutesOnTheirPortsWhenTheyCannotBeRecomputed)
{
    Sheet sheet{{.version = 1}};
    const TwoPortSymbol linked{sheet, {0, 0}}, outside{sheet, {}}, other{sheet, {0, 50}};
    linked.left->Connect(outside.right);
    const ZemIOrvRoute_var route = AddRoute(sheet, linked.left, other.right);
    DescriptionOf(route)->SetVisuMode(OrvVisuMode::Straight);
    const ZemIOrvGroupAccess_var group =
        ZemIOrvGroupManager_var(sheet.view)->CreateGroup({linked.symbol, other.symbol});
    // The path is read once before the move, while the linked ports are still together; the value
    // is not used.
    PointsOf(route);

    // The neighbour stays behind, and the move operator refuses a link whose ports are apart.
    EXPECT_EQ(group->SetPosition({70, 90}), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_TRUE(Near(PointsOf(route), {InView(linked.left), InView(other.right)}));
}

// The move operator that recomputes the routes of a port in an old view may see no change: when the end moves less than
// its tolerance, or when the port's origin, where it puts the end, comes to where the connection point was.
TEST(GroupInAnOldView, KeepsItsRoutesOnTheirPortsWhereTheMoveOperatorSeesNoChange)
{
    struct Change {
        double scale;
        Point connectionPoint; // in view coordinates
    };
    // The first change moves the end from 90 to 89.9999, too little to be noticed. In the second
    // the port's origin goes from 90 to 95, just where the connection point was, while the
    // connection point itself goes to 97.5.
    for (const auto& [scale, connectionPoint] : {Change{1.00001, {90, 0}}, Change{0.5, {95, 0}}}) {
        Sheet sheet;
        const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {100, 0}};
        const ZemIOrvRoute_var route = BuildRoute(sheet, a.right, b.left);
        // Set after the route is built, since automatic routes are built only in views of the
        // current version.
        ZemIOrvVersion_var(sheet.root)->SetVersion(1);
        Point moved = connectionPoint;
        ASSERT_EQ(b.left->SetConnectionPointPositionInView(moved), S_OK);
        const ZemIOrvGroupAccess_var group = ZemIOrvGroupManager_var(sheet.view)->CreateGroup({b.symbol});
        EXPECT_TRUE(Near(PointsOf(route).Last(), connectionPoint));

        ASSERT_EQ(group->SetScale(scale), S_OK);
        const Point end = InView(b.left);
        // b stands at (100, 0), which is also the centre of its group, so a point of the port at x
        // comes to 100 + (x - 100) * scale.
        EXPECT_TRUE(Near(end, {100 + (connectionPoint.x - 100) * scale, 0})) << scale;
        EXPECT_TRUE(Near(PointsOf(route).Last(), end)) << scale;
        EXPECT_TRUE(Near(PointsOf(route).First(), InView(a.right))) << scale;
    }
}

TEST(GroupInAnOldView, TakesInAndLetsOutASymbolJoinedTwiceWithItsRoutes)
{
    // A and B stand on each other, joined by their left and by their right ports, and a route ends where they join.
    Sheet sheet{{.version = 1}};
    const ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 20);
    for (const auto& [position, direction] : {std::pair{Point{-10, 0}, kLeft}, {{10, 0}, kRight}, {{0, 10}, kUp}})
        ZemHost::AddPort(reference, position, direction);
    const TwoPortSymbol a{sheet, {0, 0}, reference}, b{sheet, {0, 0}, reference}, far{sheet, {-100, 50}};
    a.left->Connect(b.left);
    a.right->Connect(b.right);
    const ZemIOrvRoute_var route = AddRoute(sheet, far.right, a.left);
    const std::string before = sheet.Dump();

    // Grouping and ungrouping are separate steps, so that each can be undone alone and compared
    // with the dump taken before it.
    const ZemIOrvGroup_var group = sheet.Step([&] { return Group(sheet, {a.symbol}); });
    ASSERT_TRUE(group);
    const std::string grouped = sheet.Dump();
    EXPECT_EQ(sheet.Step([&] { return ZemIOrvGroupManager_var(sheet.view)->Ungroup(group); }), S_OK);
    // b stays outside the group, so its port tells where the joined ports must still be.
    EXPECT_TRUE(Near(PointsOf(route).Last(), InView(b.left)));

    ASSERT_TRUE(sheet.Undo());
    EXPECT_EQ(sheet.Dump(), grouped);
    ASSERT_TRUE(sheet.Undo());
    EXPECT_EQ(sheet.Dump(), before);
}
