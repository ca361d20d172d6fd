/*
 * Changes one symbol, port or connection point and checks what follows: linked symbols are carried
 * along, and routes are rebuilt or at least follow their ends. An edit goes through the object's
 * own interface or calls the spread directly; places in view coordinates, route points or a dump
 * of the stored data then tell the outcome. The numbers rest on ports 10 to either side of an
 * unscaled symbol's origin and a box reaching 5 above and below it. Routes drawn with a needless
 * detour show whether a rebuild took place, because the detour survives only without one.
 */
#include "ZemHostShapes.h"
#include "ZemHostViews.h"
#include "ZemIModelEvents.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIRekViewPositioning.h"
#include "ZemMathBox2D.h"
#include "support/EventLog.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"

#include <optional>

namespace {

// Calls the spread by itself, without changing the symbol it starts from. Scaling by 2 from a
// symbol at (-10, 0) leaves that symbol there and changes what is linked to it, so a caller who
// wants the start moved must place it first.
HRESULT Spread(const ZemIOrvSpreadTransformation_var& component, const ZemMathTransformation2D& change = {})
{
    return component->Transform(change);
}

// Flips the symbol in place and hands the same one back, so a case can go on editing it in one
// expression.
const TwoPortSymbol& Mirrored(const TwoPortSymbol& symbol)
{
    EXPECT_EQ(symbol->Flip(), S_OK);
    return symbol;
}

/// An automatic route with a needless detour, which any rebuild takes out.
ZemIOrvRoute_var AddDetour(const Sheet& sheet, Point start, Point end)
{
    // From (10, 0) to (190, 0) the inner points are (30, 0), (30, 7), (170, 7) and (170, 0), six
    // points in all. The end must lie more than 40 to the right of the start, or the two uprights
    // change places.
    const Points path{
        start, {start.x + 20, start.y}, {start.x + 20, start.y + 7}, {end.x - 20, start.y + 7}, {end.x - 20, end.y},
        end};
    return DrawRoute(sheet, path, OrvVisuMode::Automatic);
}

// The path is drawn at the ports' present places before it is connected, so link and place the
// symbols first.
ZemIOrvRoute_var AddDetour(const Sheet& sheet, const ZemIOrvPort_var& from, const ZemIOrvPort_var& to)
{
    const ZemIOrvRoute_var route = AddDetour(sheet, InView(from), InView(to));
    route->ConnectExtremityA(from);
    route->ConnectExtremityB(to);
    route->ResetExtremityAOrientation();
    route->ResetExtremityBOrientation();
    return route;
}

// Leaves the number of bends open. A test that must know whether a detour is gone has to count or
// compare the points itself.
void ExpectRunsBetween(const ZemIOrvRoute_var& route, Point start, Point end)
{
    const Points path = PointsOf(route);
    EXPECT_TRUE(Near(path.First(), start));
    EXPECT_TRUE(Near(path.Last(), end));
    EXPECT_TRUE(IsAxisParallel(path));
}

// Tests the box around each segment, which is exact for horizontal and vertical segments; a
// slanted one could count as entering a box that it passes by. The list counts from 1, and a route
// of fewer than two points enters nothing.
bool Enters(const ZemIOrvRoute_var& route, const ZemMathBox2D& box)
{
    const Points path = PointsOf(route);
    for (int corner = 2; corner <= path.Size(); ++corner)
        if (ZemMathBox2D::Around(path[corner - 1], path[corner]).Overlaps(box)) return true;
    return false;
}

/// Three symbols linked port to port; the second is turned, and the third mirrored and scaled.
struct Chain {
    // Connecting brings the second port's symbol up to the first, so b and c may start anywhere.
    // With a's right port at (110, 50), the turned b gets its origin at (110, 60) and its right
    // port at (110, 70), and c at scale 2 reaches from there to (150, 70).
    explicit Chain(const Sheet& sheet) : a{sheet, {100, 50}}, b{sheet, {}}, c{sheet, {}}
    {
        // Angle, flip and scale are set before any link exists; set afterwards, they would spread
        // along the chain.
        b->SetAngle(90);
        c->Flip();
        c->SetScale(2);
        a.right->Connect(b.left);
        b.right->Connect(c.left);
    }

    TwoPortSymbol a, b, c;
};

} // namespace

// The far end is c's right port, at (150, 70) before each edit. As it hangs behind both links, a
// wrong turn of b or c shows there even where the linked ports still touch.
TEST(Spreading, AChainKeepsItsPortsTogether)
{
    const Point aside{105, 40}, higher{10, 4};
    const ZemMathTransformation2D doubled{ZemMath2x2Matrix::Scaling(2), {}};
    const struct {
        const char* name;
        std::function<HRESULT(const TwoPortSymbol&)> edit;
        Point farEnd;
    } cases[] = {
        {"move", [&](auto& a) { return a->SetPosition(aside); }, {155, 60}},
        {"turn", [](auto& a) { return a->SetAngle(90); }, {80, 100}},
        {"flip", [](auto& a) { return a->Flip(); }, {150, 30}},
        {"scale", [](auto& a) { return a->SetScale(3); }, {170, 70}},
        {"mirrored turn", [](auto& a) { return Mirrored(a)->SetAngle(90); }, {120, 100}},
        {"mirrored move", [](auto& a) { return Mirrored(a)->SetPosition({}); }, {50, -20}},
        {"mirrored scale", [](auto& a) { return Mirrored(a)->SetScale(0.5); }, {145, 30}},
        {"new placement", [&](auto& a) { return a->Transform(doubled); }, {100, 40}},
        {"port move", [&](auto& a) { return a.right->SetPosition(higher); }, {150, 74}},
        {"port turn", [](auto& a) { return a.right->SetAngle(90); }, {90, 90}},
    };
    for (const auto& [name, edit, farEnd] : cases) {
        SCOPED_TRACE(name);
        const Sheet sheet;
        const Chain chain{sheet};
        EXPECT_EQ(edit(chain.a), S_OK);
        EXPECT_TRUE(Near(InView(chain.b.left), InView(chain.a.right)));
        EXPECT_TRUE(Near(InView(chain.c.left), InView(chain.b.right)));
        EXPECT_TRUE(Near(InView(chain.c.right), farEnd));
    }
}

// The right port of a lies on the origin, so b stands at (10, 0) once linked. Scaling about the
// origin must double its size and bring it to (20, 0), with a single ZemModify for both.
TEST(Spreading, AnUnturnedNeighbourIsScaledAboutTheSameCentreAndToldOfIt)
{
    const Sheet sheet;
    const TwoPortSymbol a{sheet, {-10, 0}}, b{sheet, {}};
    a.right->Connect(b.left);
    EventLog events{b.symbol};

    EXPECT_EQ(Spread(a.symbol, {ZemMath2x2Matrix::Scaling(2), {}}), S_OK);
    EXPECT_TRUE(Near(PlacementOf(b.symbol), {ZemMath2x2Matrix::Scaling(2), {20, 0}}));
    EXPECT_TRUE(Near(PlacementOf(a.symbol).GetOrigin(), {-10, 0}));
    EXPECT_EQ(std::ranges::count(events.Take(), "ZemModify"), 1);
}

// Both ports of b are linked to a's right port, one of them through a second connection point. The
// change of 3 can reach b along either link; applied twice, it would leave b at (20, 6).
TEST(Spreading, ASymbolReachedFromTwoPointsOfAPortMovesOnce)
{
    const Sheet sheet;
    const TwoPortSymbol a{sheet, {}}, b{sheet, {}};
    a.right->Connect(b.left);
    const ZemIOrvConnectionPointAccess_var second =
        ZemIOrvConnectionPointFactory_var(a.right)->CreateConnectionPoint(kUp, {});
    second->Connect(b.right);

    EXPECT_EQ(ZemIOrvPortAccess_var(a.right)->SetConnectionPointPosition({0, 3}), S_OK);
    EXPECT_TRUE(Near(PlacementOf(b.symbol).GetOrigin(), {20, 3}));
}

TEST(Spreading, ARingMovesNoNeighbourButItsRoutesFollow)
{
    Sheet sheet;
    const Chain ring{sheet};
    ZemIOrvPortAccess_var(ring.c.right)->Connect(ring.a.left);
    const TwoPortSymbol far{sheet, {300, -100}};
    const ZemIOrvRoute_var route = AddDetour(sheet, ring.a.right, far.left);

    // A move of a symbol of the ring would part it from the others, so it is refused before it writes anything.
    const std::string before = sheet.Dump();
    EXPECT_EQ(ring.a->SetPosition({100, 0}), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);

    // A spread that others ask for after they have placed the symbol.
    ASSERT_EQ(ZemIOrvContextAccess_var(ring.a.symbol)->SetTranslation(100, 0), S_OK);
    // The translation has moved a alone, and the spread is now told of that move by -50. The left
    // port of b stays at (110, 50), while the route starts from a's new right port at (110, 0).
    EXPECT_EQ(Spread(ring.a.symbol, ZemMathTransformation2D{{0, -50}}), S_OK);
    EXPECT_TRUE(Near(InView(ring.b.left), {110, 50}));
    ExpectRunsBetween(route, {110, 0}, {290, -100});
}

TEST(Spreading, RebuildsTheRoutesOnAMovedSymbolAndThoseInItsWayButNoOther)
{
    const Sheet sheet;
    const TwoPortSymbol moved{sheet, {0, 0}}, target{sheet, {200, 0}};
    const ZemIOrvRoute_var attached = AddDetour(sheet, moved.right, target.left);
    const ZemIOrvRoute_var byHand = AddRoute(sheet, moved.left, target.right);
    // This route is attached to neither symbol. Its run at y = 103 crosses the box that `moved`
    // will have at (0, 100), which reaches from 95 to 105.
    const ZemIOrvRoute_var inTheWay = DrawRoute(sheet, {{-100, 103}, {-50, 103}, {100, 103}}, OrvVisuMode::Automatic);
    const ZemIOrvRoute_var far = AddDetour(sheet, {-100, 300}, {100, 300});
    const Points farPath = PointsOf(far);

    EXPECT_EQ(moved->SetPosition({0, 100}), S_OK);
    ExpectRunsBetween(attached, {10, 100}, {190, 0});
    ExpectRunsBetween(byHand, {-10, 100}, {210, 0});
    ExpectRunsBetween(inTheWay, {-100, 103}, {100, 103});
    EXPECT_FALSE(Enters(inTheWay, {{-10, 95}, {10, 105}}));
    EXPECT_EQ(PointsOf(far), farPath);
}

TEST(Spreading, RoutesThatShareAPortAreAllRebuilt)
{
    const Sheet sheet;
    const TwoPortSymbol source{sheet, {0, 0}}, upper{sheet, {100, 60}}, lower{sheet, {140, -60}};
    // The shared port is the start of one route and the end of the other, so both directions are
    // covered.
    const ZemIOrvRoute_var leaving = BuildRoute(sheet, source.right, upper.left);
    const ZemIOrvRoute_var arriving = BuildRoute(sheet, lower.left, source.right);

    EXPECT_EQ(source->SetPosition({0, 10}), S_OK);
    ExpectRunsBetween(leaving, {10, 10}, {90, 60});
    ExpectRunsBetween(arriving, {130, -60}, {10, 10});
    EXPECT_EQ(upper->SetPosition({100, 80}), S_OK);
    ExpectRunsBetween(leaving, {10, 10}, {90, 80});
}

TEST(Spreading, ASymbolIsInTheWayOfARouteWithinThreeOfItsBox)
{
    for (const auto& [gap, isRebuilt] : {std::pair{2.9, true}, {3.1, false}}) {
        const Sheet sheet;
        const TwoPortSymbol moved{sheet, {0, 100}};
        const ZemIOrvRoute_var route = AddDetour(sheet, {-100, 0}, {100, 0});
        const Points before = PointsOf(route);
        // The detour's long run lies at y = 7 and the box reaches 5 below the symbol's origin, so
        // `gap` is the space between them. With the box edge at 9.9 the route is rebuilt; at 10.1
        // it keeps its detour.
        EXPECT_EQ(moved->SetPosition({0, 7 + gap + 5}), S_OK);
        EXPECT_EQ(PointsOf(route) != before, isRebuilt) << gap;
    }
}

TEST(Spreading, TheRoutesOfACarriedNeighbourThatAreNotRebuiltAreRefreshed)
{
    {
        SCOPED_TRACE("way points");
        const Sheet sheet;
        const Chain chain{sheet};
        const TwoPortSymbol far{sheet, {300, 0}};
        const ZemIOrvRoute_var route = AddRoute(sheet, chain.c.right, far.left);
        ExpectRunsBetween(route, {150, 70}, {290, 0});

        // The route is not on a but on c, which is carried by the same 10 and takes the route's
        // start from (150, 70) to (150, 80).
        chain.a->SetPosition({100, 60});
        ExpectRunsBetween(route, {150, 80}, {290, 0});
    }
    // An old view keeps the inner points of an automatic route, whose end only follows the port.
    const Sheet sheet{{.version = 9}};
    const TwoPortSymbol moved{sheet, {0, 0}}, carried{sheet, {}}, far{sheet, {200, 0}};
    moved.right->Connect(carried.left);
    const ZemIOrvRoute_var route = AddDetour(sheet, carried.right, far.left);
    const ZemRawColldouble before = Stored(route, "freepoints").GetReals();
    const Points path = PointsOf(route);

    // `carried` follows the point to (20, 3), which brings the route's start to (30, 3) while the
    // stored inner points stay exactly equal.
    EXPECT_EQ(ZemIOrvPortAccess_var(moved.right)->SetConnectionPointPosition({0, 3}), S_OK);
    EXPECT_EQ(Stored(route, "freepoints").GetReals(), before);
    EXPECT_TRUE(Near(PointsOf(route).First(), {30, 3}));
    EXPECT_EQ(PointsOf(route).Size(), path.Size());
}

TEST(Spreading, TheAutomaticRoutesOfACarriedNeighbourAreRebuiltAndUndone)
{
    const Point lower{0, 60}, higher{10, 4};
    const struct {
        const char* name;
        std::function<HRESULT(const TwoPortSymbol&)> edit;
        // Where the right port of `carried` must lie after the edit. It starts at (30, 0), so a
        // quarter turn of `moved` about the origin takes it to (0, 30).
        Point carriedEnd;
    } cases[] = {
        {"move", [&](auto& moved) { return moved->SetPosition(lower); }, {30, 60}},
        {"turn", [](auto& moved) { return moved->SetAngle(90); }, {0, 30}},
        {"port move", [&](auto& moved) { return moved.right->SetPosition(higher); }, {30, 4}},
    };
    for (const auto& [name, edit, carriedEnd] : cases) {
        SCOPED_TRACE(name);
        const Sheet sheet;
        const TwoPortSymbol moved{sheet, {0, 0}}, carried{sheet, {}}, far{sheet, {200, 0}};
        moved.right->Connect(carried.left);
        const ZemIOrvRoute_var route = BuildRoute(sheet, carried.right, far.left);
        const std::string before = sheet.Dump();
        const Points path = PointsOf(route);

        // `edit` is a structured binding, so an initialiser gives the lambda an ordinary reference
        // to it. The edit, the carried symbol and the rebuilt route must all come back with one
        // undo.
        sheet.Step([&moved, &edit = edit] { EXPECT_EQ(edit(moved), S_OK); });
        EXPECT_TRUE(Near(InView(carried.right), carriedEnd));
        ExpectRunsBetween(route, carriedEnd, {190, 0});
        EXPECT_TRUE(sheet.Undo());
        EXPECT_EQ(sheet.Dump(), before);
        EXPECT_EQ(PointsOf(route), path);
    }
}

TEST(Spreading, TheRoutesOfALinkedSymbolThatAGroupLeavesInPlaceAreKept)
{
    const Sheet sheet;
    const TwoPortSymbol member{sheet, {0, 0}}, linked{sheet, {}}, far{sheet, {200, 50}};
    member.right->Connect(linked.left);
    // The route hangs on the linked symbol, which is outside the group. If the group carried that
    // symbol along, or rebuilt its routes, the detour would not survive point for point.
    const ZemIOrvRoute_var route = AddDetour(sheet, linked.right, far.left);
    const Points path = PointsOf(route);

    const ZemIOrvGroup_var group = Group(sheet, {member.symbol});
    ASSERT_TRUE(group);
    ZemMathPoint2D position;
    ASSERT_EQ(group->GetPosition(position), S_OK);
    EXPECT_EQ(group->SetPosition(position + Vector{0, 30}), S_OK);
    EXPECT_TRUE(Near(InView(member.right), {10, 30}));
    EXPECT_EQ(PointsOf(route), path);
}

TEST(Spreading, AMovedConnectionPointRebuildsItsAutomaticRoutesOnlyInANewView)
{
    // The two versions lie on either side of a change in behaviour: 9 keeps the stored inner
    // points, and 10 rebuilds the route from the port's new point at (10, 3).
    for (const int version : {9, 10}) {
        const Sheet sheet{{.version = version}};
        const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {200, 0}};
        const ZemIOrvRoute_var route = AddDetour(sheet, a.right, b.left);
        const ZemRawColldouble before = Stored(route, "freepoints").GetReals();

        EXPECT_EQ(ZemIOrvPortAccess_var(a.right)->SetConnectionPointPosition({0, 3}), S_OK);
        EXPECT_EQ(Stored(route, "freepoints").GetReals() == before, version == 9);
        if (version == 10) ExpectRunsBetween(route, {10, 3}, {190, 0});
    }
}

TEST(Spreading, ARouteEndTakesNothingAlong)
{
    const Sheet sheet;
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {200, 0}};
    const ZemIOrvRoute_var route = AddDetour(sheet, a.right, b.left);
    const std::string before = sheet.Dump();
    // The spread starts at the route's own end, not at a symbol or port. The whole dump is
    // compared because not even the route may take up the change.
    EXPECT_EQ(Spread(route->GetExtremityA(), ZemMathTransformation2D{Vector{5, 5}}), S_OK);
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(Spreading, AChangeThatIsNotFiniteIsRefused)
{
    Sheet sheet;
    const Chain chain{sheet};
    const ZemMathTransformation2D change{Vector{INFINITY, 0}};
    const std::string before = sheet.Dump();
    // A symbol and a port are both tried as the start. Each refusal leaves one report, hence the
    // two expected below.
    EXPECT_EQ(Spread(chain.a.symbol, change), E_UNEXPECTED);
    EXPECT_EQ(Spread(chain.a.right, change), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List(2, kFalseCondition));
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(Spreading, ScalingANewViewRebuildsItsAutomaticRoutes)
{
    for (const int version : {9, 10}) {
        const Sheet sheet{{.version = version}};
        const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {200, 40}};
        const ZemIOrvRoute_var route = AddDetour(sheet, a.right, b.left);
        const int detourSize = PointsOf(route).Size();

        ZemIRekViewPositioning_var(sheet.view)->SetScale(2);
        // The detour has six points; a rebuilt route between ends at different heights needs four:
        // the start, two corners and the end.
        EXPECT_EQ(PointsOf(route).Size(), version == 9 ? detourSize : 4);
        // Scaling the view moves the symbols apart without enlarging them there: b's origin goes
        // from (200, 40) to (400, 80), but its left port stays 10 away, at x = 390.
        if (version == 10) ExpectRunsBetween(route, {10, 0}, {390, 80});
    }
}

TEST(Spreading, IsUndoneAsAWhole)
{
    const Sheet sheet;
    const Chain chain{sheet};
    const TwoPortSymbol far{sheet, {-100, 0}};
    const ZemIOrvRoute_var route = AddDetour(sheet, far.right, chain.a.left);
    const std::string before = sheet.Dump();
    const Points path = PointsOf(route);

    // The turn takes a's left port from (90, 50) to (100, 40), so the route is rebuilt as well as
    // the chain turned. One undo must restore both, detour included.
    sheet.Step([&] { chain.a->SetAngle(90); });
    ExpectRunsBetween(route, {-90, 0}, {100, 40});
    EXPECT_TRUE(sheet.Undo());
    EXPECT_EQ(sheet.Dump(), before);
    EXPECT_EQ(PointsOf(route), path);
}

TEST(Spreading, ARouteThatCannotBeRebuiltStillFollowsItsEnds)
{
    Sheet sheet;
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {100, 0}};
    // The constraint holds a segment on y = 40. Once b is at (20, 0), its left port falls on a's
    // right port at (10, 0), and both ends are one point.
    const ZemIOrvRoute_var route = BuildRoute(sheet, a.right, b.left, {ZemMathLine2D{{50, 40}, kRight}});
    PointsOf(route);

    // Ends that meet leave no segment for the constraint: the route is stored straight between them, and keeps it.
    EXPECT_EQ(b->SetPosition({20, 0}), S_OK);
    EXPECT_EQ(PointsOf(route), (Points{{10, 0}, {10, 0}}));
    Objects constraints;
    ZemIOrvRouteConstraintManagerAccess_var(route)->GetConstraints(constraints);
    EXPECT_EQ(constraints.Size(), 1);
}

TEST(Spreading, AMoveRoutesAroundWhereTheOtherSymbolsAndRoutesAreNow)
{
    // Each case first moves `moved` once, so that the view knows its context, then changes that context, and moves
    // `moved` again. What the second move sees of the others must be their present state.
    enum class Change { MoveObstacle, UndoMoveOfObstacle, MoveRouteAcross, PlaceObstacle, BuildRouteAcross };
    for (const Change change : {Change::MoveObstacle, Change::UndoMoveOfObstacle, Change::MoveRouteAcross,
                                Change::PlaceObstacle, Change::BuildRouteAcross}) {
        SCOPED_TRACE(static_cast<int>(change));
        const Sheet sheet;
        const TwoPortSymbol moved{sheet, {0, 0}}, target{sheet, {200, 0}};
        const TwoPortSymbol obstacle{sheet, {100, 300}};
        const TwoPortSymbol crossingFrom{sheet, {60, 200}}, crossingTo{sheet, {140, 250}};
        const ZemIOrvRoute_var route = BuildRoute(sheet, moved.right, target.left);
        const ZemIOrvRoute_var crossing = BuildRoute(sheet, crossingFrom.right, crossingTo.left);
        // One unit is enough to have the route built among the old surroundings, with the obstacle
        // and the crossing route still far off.
        EXPECT_EQ(moved->SetPosition({0, 1}), S_OK);

        if (change == Change::MoveObstacle) {
            // The obstacle's box now spans 90 to 110 in x and -5 to 5 in y, across the direct way
            // from (10, 2) to (190, 0).
            EXPECT_EQ(obstacle->SetPosition({100, 0}), S_OK);
        }
        if (change == Change::UndoMoveOfObstacle) {
            sheet.Step([&] { EXPECT_EQ(obstacle->SetPosition({100, 0}), S_OK); });
            EXPECT_TRUE(sheet.Undo());
        }
        // The crossing route comes down to run through where `moved` goes next.
        if (change == Change::MoveRouteAcross) {
            // The crossing route now joins (-50, 60) and (50, 60), so a straight run would cut the
            // box of `moved` at (0, 60).
            EXPECT_EQ(crossingFrom->SetPosition({-60, 60}), S_OK);
            EXPECT_EQ(crossingTo->SetPosition({60, 60}), S_OK);
        }
        // Symbols and routes that come after the others in the view's lists.
        std::optional<TwoPortSymbol> placed, newFrom, newTo;
        ZemIOrvRoute_var newRoute;
        if (change == Change::PlaceObstacle) placed.emplace(sheet, ZemMathPoint2D{100, 0});
        if (change == Change::BuildRouteAcross) {
            newFrom.emplace(sheet, ZemMathPoint2D{-60, 60});
            newTo.emplace(sheet, ZemMathPoint2D{60, 60});
            newRoute = BuildRoute(sheet, newFrom->right, newTo->left);
        }

        EXPECT_EQ(moved->SetPosition({0, 2}), S_OK);
        if (change == Change::MoveRouteAcross || change == Change::BuildRouteAcross) {
            // In these cases it is the other route that must make way, so the symbol is put right
            // on top of it.
            EXPECT_EQ(moved->SetPosition({0, 60}), S_OK);
            EXPECT_FALSE(Enters(change == Change::MoveRouteAcross ? crossing : newRoute, {{-10, 55}, {10, 65}}));
        } else if (change == Change::MoveObstacle || change == Change::PlaceObstacle) {
            ExpectRunsBetween(route, {10, 2}, {190, 0});
            EXPECT_FALSE(Enters(route, {{90, -5}, {110, 5}}));
        } else {
            // Back where it was, the obstacle is out of the way: one step down, and no way round it.
            ExpectRunsBetween(route, {10, 2}, {190, 0});
            EXPECT_EQ(PointsOf(route).Size(), 4);
        }
    }
}

TEST(Spreading, AMoveRoutesAroundWhatASymbolShowsFromAnotherDocumentAsItIsNow)
{
    const Sheet sheet;
    const ZemIContainer_var catalog = ZemHost::CreateDocument();
    const ZemIOrvAlternativeRepresentationSet_var reference = ZemHost::CreateBoxReference(catalog, 10, 6);
    // The line belongs to the catalog but is shown by a symbol at (100, 60) on the sheet. It
    // appears there from (100, 60) to (100, 62), clear of the route near y = 0.
    ZemHost::AddShape(reference->CreateAlternativeRepresentation(), ZemHost::CreateLine(catalog, {0, 0}, {0, 2}));
    const ZemIOrvRepresentationAccess_var shown = reference->GetAlternativeRepresentations().First();
    const TwoPortSymbol moved{sheet, {0, 0}}, target{sheet, {200, 0}};
    const ZemIOrvAlternativeRepresentationSet_var shower =
        ZemHost::PlaceSymbol(sheet.view, ZemHost::CreateBoxReference(sheet.document, 10, 6), {100, 60});
    ASSERT_EQ(shower->SetCurrentRepresentation(shown), S_OK);
    const ZemIOrvRoute_var route = BuildRoute(sheet, moved.right, target.left);
    EXPECT_EQ(moved->SetPosition({0, 1}), S_OK);

    // The line shown now reaches down across the way of the route, a change that the sheet's document does not hold.
    Objects lines;
    shown->GetGeometries(lines);
    // Moved by -60, the line appears from (100, 0) to (100, 2), where a direct route would meet
    // it. The box checked below leaves 1 around it.
    ZemIOrv2DShapeAccess_var(lines.First())->SetTransformation(ZemMathTransformation2D{ZemMathVector2D{0, -60}});
    EXPECT_EQ(moved->SetPosition({0, 2}), S_OK);
    ExpectRunsBetween(route, {10, 2}, {190, 0});
    EXPECT_FALSE(Enters(route, {{99, -1}, {101, 3}}));
}

// A document may link a port to a connection point of a symbol reference, which is no symbol to carry along.
TEST(Spreading, AnEditThatWouldCarryWhatIsNoSymbolChangesNothing)
{
    const struct {
        const char* name;
        std::function<HRESULT(const TwoPortSymbol&)> edit;
    } cases[] = {
        {"move",
         [](auto& a) {
             return a->SetPosition({105, 40});
         }},
        {"turn", [](auto& a) { return a->SetAngle(90); }},
        {"flip", [](auto& a) { return a->Flip(); }},
        {"scale", [](auto& a) { return a->SetScale(3); }},
        {"port move",
         [](auto& a) {
             return a.right->SetPosition({10, 4});
         }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        Sheet sheet;
        const Chain chain{sheet};
        const ZemBaseUnknown_var farPoint = MainPointOf(ZemIOrvPortAccess_var(chain.c.right));
        const ZemBaseUnknown_var inCatalog = MainPointOf(ZemHost::PortsOf(TwoPortReference(sheet)).First());
        // The link is written into the stored data in both directions, at the far end of the
        // chain. An edit of a meets it only beyond b and c, so an unchanged dump shows that
        // neither was moved before the refusal.
        ASSERT_EQ(Stored(farPoint, "connectedComponents").SetLink(inCatalog, 0), S_OK);
        ASSERT_EQ(Stored(inCatalog, "connectedComponents").SetLink(farPoint, 0), S_OK);
        const std::string before = sheet.Dump();
        EXPECT_EQ(edit(chain.a), E_UNEXPECTED);
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
}

// A document may list among a symbol's ports what is no port, whose routes the edit cannot rebuild.
TEST(Spreading, AnEditOfASymbolThatListsWhatIsNoPortAmongItsPortsChangesNothing)
{
    const std::function<HRESULT(const TwoPortSymbol&)> edits[] = {
        [](auto& symbol) {
            return symbol->SetPosition({105, 40});
        },
        [](auto& symbol) { return symbol->SetAngle(90); },
        [](auto& symbol) { return symbol->Flip(); },
        [](auto& symbol) { return symbol->SetScale(3); },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(&edit - edits);
        Sheet sheet;
        const TwoPortSymbol moved{sheet, {0, 0}}, other{sheet, {80, 30}};
        AddDetour(sheet, moved.right, other.left);
        // A drawn route goes into the list where ports are expected. The dump is taken after this,
        // so the comparison covers the edit alone.
        ASSERT_EQ(Stored(moved.symbol, "portsList").SetLink(DrawRoute(sheet, {{0, 60}, {50, 60}}), 0), S_OK);
        const std::string before = sheet.Dump();
        EXPECT_EQ(edit(moved), E_UNEXPECTED);
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
}
