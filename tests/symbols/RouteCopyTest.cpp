/*
 * Checks CloneRouteInViewFeat, which copies a route into a view given by its root. The tests build
 * routes, copy them and then look at both sides: the copy must be free at its ends and ports and
 * have constraints and symbols of its own, while the original keeps its connections, stored values
 * and members. Places are stored without the view's scale and drawn multiplied by it, which the
 * expected numbers rely on. HasSoundLinks at the end of most tests covers the links of the whole
 * sheet.
 */
#include "Fixture.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIRekViewPositioning.h"
#include "ZemITamApplicativeDelete.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvSymbolServices.h"
#include "support/Integrity.h"
#include "support/Routes.h"
#include "support/SymbolsOnRoutes.h"

namespace {

Objects ConstraintsOf(const ZemIOrvRouteConstraintManagerAccess_var& route)
{
    Objects constraints;
    EXPECT_EQ(route->GetConstraints(constraints), S_OK);
    return constraints;
}

} // namespace

TEST(RouteCopy, LiesOnItsOriginalButIsConnectedToNothing)
{
    Sheet sheet;
    const ZemIOrvPortAccess_var start = RightPort(PlaceTwoPortBox(sheet, {0, 0}));
    const ZemIOrvRouteAccess_var route = AddRoute(sheet, start, LeftPort(PlaceTwoPortBox(sheet, {100, 40})));
    const ZemIOrvPortAccess_var branch = LeftPort(PlaceTwoPortBox(sheet, {60, 20}));
    // The tap is a port on the route itself, so the copy gets one too, which must come without the
    // tap's connection to the branch.
    const ZemIOrvPortAccess_var tap = ZemHost::AddPort(route, {50, 20}, {1, 0});
    ASSERT_EQ(tap->Connect(branch), S_OK);

    const ZemIOrvRouteAccess_var copy = ZemOrvSymbolServices::CloneRouteInViewFeat(route, sheet.root);

    EXPECT_EQ(RoutesOf(sheet), (Objects{route, copy}));
    EXPECT_TRUE(Near(PointsOf(copy), PointsOf(route)));
    EXPECT_FALSE(copy->IsExtremityAConnected());
    EXPECT_FALSE(copy->IsExtremityBConnected());
    EXPECT_FALSE(ZemHost::PortsOf(copy).First()->IsConnected());
    // Releasing the copy may touch only its own ports; if it reached through to those of the
    // original, one of these three would be free here.
    for (const ZemIOrvPortAccess_var& port : {start, branch, tap}) EXPECT_TRUE(port->IsConnected());

    // The log listens at the root, so the event arrives only if the copy was really placed beneath
    // it.
    EventLog events{sheet.root};
    ZemDispatch(ZemModify{copy});
    EXPECT_EQ(events.Take(), EventLog::List{"ZemModify"});
}

TEST(RouteCopy, IsReleasedAtBothEndsAlsoWhereOneHasNoSinglePlace)
{
    // An end joined to a second port, as a port joined to it makes it, has no one place to stay at.
    Sheet sheet;
    const ZemIOrvPortAccess_var start = RightPort(PlaceTwoPortBox(sheet, {0, 0}));
    const ZemIOrvPortAccess_var end = LeftPort(PlaceTwoPortBox(sheet, {100, 40}));
    const ZemIOrvRouteAccess_var route = AddRoute(sheet, start, end);
    ASSERT_EQ(LeftPort(PlaceTwoPortBox(sheet, {0, 60}))->Connect(route->GetExtremityA()), S_OK);
    sheet.reports.Take();

    const ZemIOrvRouteAccess_var copy = ZemOrvSymbolServices::CloneRouteInViewFeat(route, sheet.root);
    // Asked before the copy is tested for null, so that broken links show up even when the copying
    // itself failed.
    EXPECT_TRUE(HasSoundLinks(sheet));
    ASSERT_TRUE(copy);
    for (const ZemIOrvPortAccess_var copyEnd : {copy->GetExtremityA(), copy->GetExtremityB()})
        EXPECT_FALSE(copyEnd->IsConnected());
    // Only the second end is compared with its port, since the first is joined to two ports and
    // has no one place to expect.
    EXPECT_TRUE(Near(PointsOf(copy).Last(), PointInView(end)));
}

TEST(RouteCopy, OfAStackedRouteLiesBesideTheConnectionPointAsItsOriginalDoes)
{
    Sheet sheet{{.scale = 2}};
    const ZemIOrvPortAccess_var hub = RightPort(PlaceTwoPortBox(sheet, {30, 40}));
    const ZemIOrvRouteAccess_var routes[] = {AddRoute(sheet, hub, LeftPort(PlaceTwoPortBox(sheet, {130, 100}))),
                                             AddRoute(sheet, hub, LeftPort(PlaceTwoPortBox(sheet, {130, -20})))};
    const ZemIOrvStackingManagerAccess_var stacking = MainPointOf(hub);
    stacking->SetStack(1);
    stacking->SetStackingDistance(4);
    ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(stacking), S_OK);
    // Taken after BuildStacking and compared after both copies, so a copy that entered the hub's
    // stack or changed the distances there would be noticed.
    const ZemRawColldouble distances = Stored(stacking, "stackingPointsDistance").GetReals();

    for (const ZemIOrvRouteAccess_var& route : routes) {
        // Guards the premise of the test: stacking must have moved the start of the route off the
        // hub, or else a copy that simply starts at the hub would pass as well.
        ASSERT_FALSE(Near(PointsOf(route).First(), PointInView(hub)));
        const ZemIOrvRouteAccess_var copy = ZemOrvSymbolServices::CloneRouteInViewFeat(route, sheet.root);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->IsExtremityAConnected());
        EXPECT_TRUE(Near(PointsOf(copy), PointsOf(route)));
    }
    EXPECT_EQ(Stored(stacking, "stackingPointsDistance").GetReals(), distances);
    EXPECT_TRUE(HasSoundLinks(sheet));
}

// A copy keeps its original's stored places, which a view's scale multiplies: in a view of another scale all of it,
// the ends that were joined too, takes that scale alike.
TEST(RouteCopy, IntoAViewOfAnotherScaleTakesThatScaleWhole)
{
    Sheet sheet{{.scale = 2}};
    const ZemIOrvRouteAccess_var joined =
        AddRoute(sheet, RightPort(PlaceTwoPortBox(sheet, {0, 0})), LeftPort(PlaceTwoPortBox(sheet, {100, 40})));
    ASSERT_EQ(DescriptionOf(joined)->SetVisuMode(OrvVisuMode::Free), S_OK);
    ASSERT_EQ(DescriptionOf(joined)->SetFreePoints({60, 0, 60, 80}), S_OK);
    const ZemIOrvRouteAccess_var drawn = DrawRoute(sheet, {{0, 100}, {30, 100}, {30, 140}, {60, 140}});
    const ZemBaseUnknown_var other = ZemHost::CreateView(sheet.document);

    // The same view is rescaled in each round. Copies from earlier rounds stay in it but are not
    // measured again.
    for (const double scale : {2.0, 3.0, 0.5}) {
        ASSERT_EQ(ZemIRekViewPositioning_var(other)->SetScale(scale), S_OK);
        for (const ZemIOrvRouteAccess_var& route : {joined, drawn}) {
            const ZemIOrvRouteAccess_var copy =
                ZemOrvSymbolServices::CloneRouteInViewFeat(route, ZemHost::RootOf(other));
            ASSERT_TRUE(copy);
            Points expected = PointsOf(route);
            // Dividing by the first view's scale of 2 gives the stored place. A point drawn there
            // at x = 60 is stored as 30 and must be drawn at 90 with scale 3 and at 15 with scale
            // 0.5.
            for (Point& point : expected) point = point / 2 * scale;
            EXPECT_TRUE(Near(PointsOf(copy), expected)) << scale;
        }
    }
    EXPECT_TRUE(HasSoundLinks(sheet));
}

// A break deletes the symbols of its copy and replaces its constraints: were they the original's, it would strip the
// original of them.
TEST(RouteCopy, CarriesConstraintsAndSymbolsOfItsOwn)
{
    Sheet sheet{{.scale = 2}};
    const ZemIOrvRouteAccess_var route =
        DrawRoute(sheet, {{0, 0}, {30, 0}, {30, 40}, {60, 40}}, OrvVisuMode::Automatic);
    const ZemIOrvRouteVectorConstraint_var constraint =
        ZemIOrvRouteConstraintFactory_var(route)->CreateVectorConstraint({30, 20}, {0, 1}, 0);
    ASSERT_EQ(constraint->SetAssociatedSegment(2), S_OK);
    // The symbol sits 5 from the start of the middle segment, which runs from (30, 0) to (30, 40),
    // and so at (30, 5). That is drawn at (60, 10) with scale 2 and at (90, 15) with scale 3.
    const ZemIOrvSymbolOnRouteAccess_var symbol = ZemIOrvSymbolOnRouteFactory_var(route)->CreateSymbolOnRoute(
        5, 0, OrvPositionMode::MiddleSegment, OrvSegmentAnchor::Start, 0);
    const ZemBaseUnknown_var other = ZemHost::CreateView(sheet.document);
    ASSERT_EQ(ZemIRekViewPositioning_var(other)->SetScale(3), S_OK);

    for (const ZemBaseUnknown_var& view : {sheet.root, ZemHost::RootOf(other)}) {
        const ZemIOrvRouteAccess_var copy = ZemOrvSymbolServices::CloneRouteInViewFeat(route, view);
        ASSERT_TRUE(copy);
        const Objects copiedConstraints = ConstraintsOf(copy);
        ASSERT_EQ(copiedConstraints.Size(), 1);
        const ZemIOrvRouteVectorConstraint_var copiedConstraint = copiedConstraints.First();
        EXPECT_NE(copiedConstraint, constraint);
        Point origin;
        Vector direction;
        // Starts at 0, so the 2 expected below must come from the copied constraint.
        int segment = 0;
        copiedConstraint->GetVector(origin, direction);
        copiedConstraint->GetAssociatedSegment(segment);
        // The same numbers hold for both views, since the constraint keeps stored places, to which
        // no scale is applied.
        EXPECT_EQ(std::tuple(origin, direction, segment), std::tuple(Point{30, 20}, Vector{0, 1}, 2));

        const Objects copiedSymbols = SymbolsOn(copy);
        ASSERT_EQ(copiedSymbols.Size(), 1);
        const ZemIOrvSymbolOnRouteAccess_var copiedSymbol = copiedSymbols.First();
        EXPECT_NE(copiedSymbol, symbol);
        EXPECT_EQ(ZemBaseUnknown_var{copiedSymbol->GetRoute()}, ZemBaseUnknown_var{copy});
        const double scale = view == sheet.root ? 2 : 3;
        EXPECT_TRUE(Near(Drawn(copiedSymbol).GetOrigin(), Point{30, 5} * scale));

        // Strips the copy as a break would and then asks the original. This comes last in the
        // round because it destroys what the lines above examine, and the next round needs the
        // original whole.
        ASSERT_EQ(ZemITamApplicativeDelete_var(copiedSymbol)->ApplicativeDelete(), S_OK);
        ASSERT_EQ(ZemIOrvRouteConstraintManagerAccess_var(copy)->RemoveAllConstraints(), S_OK);
        EXPECT_EQ(ConstraintsOf(route), Objects{constraint});
        EXPECT_EQ(SymbolsOn(route), Objects{symbol});
        EXPECT_TRUE(Near(Drawn(symbol).GetOrigin(), {60, 10}));
    }
    EXPECT_TRUE(HasSoundLinks(sheet));
}

// What holds no routes, and the view object of a view that has no gap settings yet, take no copy: a copy made for
// them stayed in the document, without a father or in that view, with its ends still linked to the original's ports.
TEST(RouteCopy, LeavesNothingWhereNoViewCanHoldIt)
{
    Sheet sheet;
    const ZemBaseUnknown_var symbol = PlaceTwoPortBox(sheet, {0, 0});
    const ZemIOrvRouteAccess_var route =
        AddRoute(sheet, RightPort(symbol), LeftPort(PlaceTwoPortBox(sheet, {100, 40})));
    const ZemBaseUnknown_var otherView = ZemHost::CreateView(sheet.document);
    const std::string before = sheet.Dump();

    // The other tests pass the root of a view; the last target here is the view object itself. All
    // three are held against the same dump, so a leftover from one would also fail the next.
    for (const ZemBaseUnknown_var& target : {symbol, ZemBaseUnknown_var(RightPort(symbol)), otherView}) {
        SCOPED_TRACE(testing::Message() << target);
        EXPECT_FALSE(ZemOrvSymbolServices::CloneRouteInViewFeat(route, target));
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
    EXPECT_TRUE(HasSoundLinks(sheet));
}
