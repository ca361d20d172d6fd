/*
 * Checks the life of a route from creation to copy: what the factory makes or refuses, when a
 * route is heard, and how its two ends are moved, turned, connected, joined and cloned. An end is
 * either free, with a place and direction of its own, or linked, in which case its place comes
 * from what it is linked to. Changes go in through the route and through the symbols and ports it
 * hangs on. Drawn paths, links and dumps are then compared, often again after undo and redo, so
 * that the stored model and the drawn route are seen to agree.
 */
#include "RouteTests.h"

#include "ZemDictionary.h"
#include "ZemHostDelete.h"
#include "ZemIOrvComponentDisplayStatus.h"
#include "ZemIOrvConnectionPointAccess.h"
#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvPLMInformationAccess.h"
#include "ZemIOrvRouteFactoryPriv.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemITamComponentActivation.h"
#include "ZemOrvSymbolServices.h"

namespace {

/// A route from the port at (10, 0), facing right, to the port at (90, 40), facing left.
struct ConnectedRoute {
    explicit ConnectedRoute(const SheetOptions& options = {}) : sheet{options} {}

    // Members are initialised in the order of declaration and the ones below use those above, so
    // the sheet has to come first. It is then also destroyed last, after the symbols and handles
    // that belong to it.
    Sheet sheet;
    TwoPortSymbol first{sheet, {0, 0}};
    TwoPortSymbol second{sheet, {100, 40}};
    ZemIOrvRoute_var route = AddRoute(sheet, first.right, second.left);
    ZemIOrvRouteAccess_var access = route;
};

// The main connection point is counted too, so 2 means that one more has been made.
int CountConnectionPoints(const ZemIOrvConnectionPointManager_var& port)
{
    Objects points;
    port->GetConnectionPoints(points);
    return points.Size();
}

} // namespace

TEST(RouteFactory, MakesAnActiveWayPointRouteOfTheView)
{
    Sheet sheet;
    const ZemIOrvRoute_var route = AddZRoute(sheet);
    EXPECT_TRUE(Near(PointsOf(route), ZThrough(50)));
    EXPECT_EQ(DescriptionOf(route)->GetVisuMode(), OrvVisuMode::WayPoints);
    // For the route, the gap manager is the root of its view, which a second route in the view
    // names as well.
    EXPECT_EQ(ZemIOrvRouteAccess_var(route)->GetGapManager(), sheet.root);
    EXPECT_TRUE(ZemIOrvComponentDisplayStatus_var(route)->IsDisplayed());

    ZemUnicodeString typeName;
    ZemIOrvPLMInformationAccess_var(route)->GetTypeName(typeName);
    EXPECT_EQ(typeName, "OrvRoute");

    // Exactly one entry: the factory has neither left the route out of the view nor added it
    // twice.
    EXPECT_EQ(RoutesOf(sheet), Objects{route});
    EXPECT_TRUE(ZemIOrvSymbolSet_var(sheet.root)->GetGapManager());
}

TEST(RouteFactory, AnotherRouteJoinsTheGapManagerOfTheViewAndKeepsAZeroDirection)
{
    Sheet sheet;
    AddZRoute(sheet);
    // The second route must find this manager again instead of bringing its own.
    const ZemBaseUnknown_var manager = ZemIOrvSymbolSet_var(sheet.root)->GetGapManager();
    const ZemIOrvRouteAccess_var route = AddRoute(sheet, {0, 0}, {0, 0}, {100, 50}, kLeft);
    ASSERT_TRUE(route);
    EXPECT_EQ(ZemIOrvSymbolSet_var(sheet.root)->GetGapManager(), manager);
    EXPECT_EQ(route->GetGapManager(), sheet.root);
    // Starts with a direction that nobody set, so the (0, 0) below must have come from the getter.
    Vector direction{9, 9};
    EXPECT_EQ(route->GetExtremityAOrientation(direction), S_OK);
    EXPECT_EQ(direction, Vector(0, 0));
}

TEST(RouteFactory, RefusesBadInputBeforeItMakesAnything)
{
    Sheet sheet;
    const TwoPortSymbol symbol{sheet, {0, 0}};
    const std::string before = sheet.Dump();
    const ZemIOrvRouteFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvRouteFactoryPrivImpl");
    // The factory has to be told by SetStartUp what to create, so this call fails although its
    // arguments are good.
    EXPECT_FALSE(factory->CreateRoute(sheet.root, {0, 0}, kRight, {9, 9}, kLeft));
    EXPECT_TRUE(sheet.reports.TakeAny()) << "no start-up has been named";

    factory->SetStartUp("OrvRoute", "");
    // A null end is reported as a null pointer; an object that is neither port nor connection
    // point is reported as a null handle.
    EXPECT_FALSE(factory->CreateRouteBetweenConnectionPoints(sheet.root, symbol.left, nullptr));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullPointer});
    EXPECT_FALSE(factory->CreateRouteBetweenConnectionPoints(sheet.root, symbol.left, symbol.symbol));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    EXPECT_FALSE(factory->CreateRoute(sheet.root, {0, 0}, kRight, {kNaN, 9}, kLeft));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    EXPECT_FALSE(factory->CreateRoute(nullptr, {0, 0}, kRight, {9, 9}, kLeft));
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_FALSE(factory->CreateRoute(sheet.document, {0, 0}, kRight, {9, 9}, kLeft)) << "a container, not a feature";
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_FALSE(factory->CreateRoute(symbol.symbol, {0, 0}, kRight, {9, 9}, kLeft)) << "a parent that holds no routes";
    EXPECT_FALSE(factory->CreateRouteBetweenConnectionPoints(symbol.left, symbol.left, symbol.right));
    // Covers both calls above, which report four times between them.
    EXPECT_EQ(sheet.reports.Take(), Reports::List(4, kNullHandle));
    // One dump at the end is enough, since whatever an earlier call had left behind would still be
    // there.
    EXPECT_EQ(sheet.Dump(), before);
}

// A group takes symbols but no routes, and the view object of a view that has no gap settings yet cannot make them,
// which its root does: a route made there was left behind, without a father or without its settings.
TEST(RouteFactory, LeavesNothingInAParentThatCannotHoldTheRoute)
{
    Sheet sheet;
    const TwoPortSymbol symbol{sheet, {0, 0}};
    const TwoPortSymbol grouped{sheet, {100, 0}};
    const ZemBaseUnknown_var group = ZemIOrvGroupManager_var(sheet.view)->CreateGroup({grouped.symbol});
    const ZemBaseUnknown_var otherView = ZemHost::CreateView(sheet.document);
    // Taken once the set-up is complete, so that a difference can come from the factory calls
    // alone.
    const std::string before = sheet.Dump();
    const ZemIOrvRouteFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvRouteFactoryPrivImpl");
    factory->SetStartUp("OrvRoute", "");

    for (const ZemBaseUnknown_var& parent : {group, otherView}) {
        SCOPED_TRACE(testing::Message() << parent);
        EXPECT_FALSE(factory->CreateRoute(parent, {0, 0}, kRight, {9, 9}, kLeft));
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_FALSE(factory->CreateRouteBetweenConnectionPoints(parent, symbol.right, grouped.left));
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
    // The root of the same view takes the route, so the refusals above are due to the parent and
    // not to the view being new.
    EXPECT_TRUE(factory->CreateRoute(ZemHost::RootOf(otherView), {0, 0}, kRight, {9, 9}, kLeft));
}

// A route to a port or connection point that is gone is refused before it is made, whichever end is gone, so that no
// route is left in the view with one end connected.
TEST(RouteFactory, RefusesAnEndThatIsGoneBeforeItMakesTheRoute)
{
    Sheet sheet;
    const TwoPortSymbol symbol{sheet, {0, 0}};
    const TwoPortSymbol gone{sheet, {100, 0}};
    // Connection points are fetched before the deletions, because the table needs handles to
    // things that are gone.
    const ZemIOrvConnectionPointAccess_var goneMainPoint = MainPointOf(gone.left);
    // This symbol and its port stay; just the connection point of the port is deleted.
    const TwoPortSymbol pointless{sheet, {200, 0}};
    const ZemIOrvConnectionPointAccess_var deletedPoint = MainPointOf(pointless.left);
    ASSERT_EQ(ZemISpecObject_var(gone.symbol)->Delete(), S_OK);
    ASSERT_EQ(ZemISpecObject_var(deletedPoint)->Delete(), S_OK);
    const std::string before = sheet.Dump();

    struct Refusal {
        const char* name;
        ZemBaseUnknown_var from, to;
        // Stands for the rows that give no list of their own. The port without its point gives
        // one, with three entries.
        Reports::List reports = {kFalseCondition};
    };
    const Refusal refusals[] = {
        {"deleted port at B", symbol.left, gone.left},
        {"deleted port at A", gone.right, symbol.left},
        {"point of a deleted port", symbol.left, goneMainPoint},
        {"deleted point", symbol.left, deletedPoint},
        {"port without its point", symbol.left, pointless.left, {kFalseCondition, kNullHandle, kFalseCondition}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EXPECT_FALSE(AddRoute(sheet, refusal.from, refusal.to));
        EXPECT_EQ(sheet.reports.Take(), refusal.reports);
        EXPECT_EQ(sheet.Dump(), before);
    }
}

TEST(RouteFactory, CreationIsUndoneAndRedone)
{
    Sheet sheet;
    const std::string before = sheet.Dump();
    // The handle is kept across the undo, and after the redo it must reach the route again.
    const ZemIOrvRoute_var route = sheet.Step([&] { return AddZRoute(sheet); });
    sheet.Undo();
    EXPECT_EQ(sheet.Dump(), before);
    sheet.Redo();
    EXPECT_TRUE(Near(PointsOf(route), ZThrough(50)));
}

TEST(RouteActivation, OnlyAnActiveRouteIsHeardAndAFailedActivationCanBeRepeated)
{
    Sheet sheet;
    const ZemITamComponentActivation_var route = AddZRoute(sheet);
    EventLog events{sheet.root, route};
    // Heard means that the change succeeds and an event arrives. Taking the events empties the
    // log, so each question starts afresh.
    const auto isHeard = [&] { return DescriptionOf(route)->ApplyModification() == S_OK && events.TakeAny(); };
    EXPECT_TRUE(isHeard());
    // The factory has activated the route already, so this call shows that repeating it succeeds.
    // One Deactivate still silences the route, so activations are not counted.
    EXPECT_EQ(route->Activate(), S_OK);
    EXPECT_EQ(route->Deactivate(), S_OK);
    EXPECT_FALSE(isHeard());

    // Activation fails while the stored mode is one the route cannot use. The second attempt fails
    // like the first, so a failed one does not pass for active, and with the mode set back the
    // route can be activated and heard.
    Stored(route, "VisuMode").SetInteger(7);
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(route->Activate(), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    Stored(route, "VisuMode").SetInteger(1);
    EXPECT_EQ(route->Activate(), S_OK);
    EXPECT_TRUE(isHeard());
}

TEST(RouteEnds, FreeEndsAreMovedAndTurned)
{
    Sheet sheet;
    const ZemIOrvRoute_var route = AddZRoute(sheet);
    // One step for the three changes, so that the single undo below takes them all back.
    sheet.Step([&] {
        EXPECT_EQ(route->SetExtremityAPosition(-20, 10), S_OK);
        EXPECT_EQ(route->SetExtremityBPosition(60, 70), S_OK);
        EXPECT_EQ(route->SetExtremityBOrientation({0.5, -2}), S_OK);
    });
    // The direction (0.5, -2) is mainly vertical, so the path leaves B downwards, from (60, 70) to
    // y = 10, and meets the line from A in one corner.
    EXPECT_TRUE(Near(PointsOf(route), {{-20, 10}, {60, 10}, {60, 70}}));

    Point a, b;
    Vector atA, atB;
    // Neither call has anything to do on a free end. The reset says so with S_FALSE, the
    // disconnection answers S_OK, and the values read next are still those set above.
    EXPECT_EQ(route->ResetExtremityBOrientation(), S_FALSE);
    EXPECT_EQ(route->DisconnectExtremityB(), S_OK);
    route->GetExtremityAPosition(a.x, a.y);
    route->GetExtremityBPosition(b.x, b.y);
    route->GetExtremityAOrientation(atA);
    route->GetExtremityBOrientation(atB);
    EXPECT_EQ((Points{a, b}), (Points{{-20, 10}, {60, 70}}));
    EXPECT_EQ(atA, kRight);
    // The direction is kept as given, neither normalised nor snapped to an axis, although the path
    // runs along the axes.
    EXPECT_EQ(atB, Vector(0.5, -2));
    EXPECT_FALSE(route->GetConnectedPortA());

    sheet.Undo();
    EXPECT_EQ(route->SetExtremityAOrientation({kNaN, 0}), E_UNEXPECTED);
    EXPECT_EQ(route->SetExtremityAPosition(kNaN, 0), E_UNEXPECTED);
    EXPECT_TRUE(route->GetConnectedPorts().IsEmpty());
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_TRUE(Near(PointsOf(route), ZThrough(50)));
}

TEST(RouteEnds, ConnectedEndsBelongToTheirPorts)
{
    ConnectedRoute scene;
    const auto& [sheet, first, second, route, access] = scene;
    EXPECT_EQ(route->GetConnectedPorts(), (Objects{first.right, second.left}));
    EXPECT_EQ(route->GetConnectedPortA(), first.right);
    EXPECT_EQ(route->GetConnectedPortB(), second.left);
    // Connecting to a port links the end to the main connection point of that port.
    EXPECT_EQ(access->GetExtremityBConnectionPoint(), MainPointOf(second.left));

    const std::string before = sheet.Dump();
    Point position{7, 7};
    Vector direction{7, 7};
    // The port decides the place of a connected end, so setting it does nothing, and reading
    // answers S_FALSE and leaves the 7s alone.
    EXPECT_EQ(route->SetExtremityAPosition(1, 2), S_FALSE);
    EXPECT_EQ(route->GetExtremityBPosition(position.x, position.y), S_FALSE);
    EXPECT_EQ(route->GetExtremityAOrientation(direction), S_FALSE);
    EXPECT_EQ(position, Point(7, 7));
    EXPECT_EQ(direction, Vector(7, 7));
    // A symbol carries ports but is none itself, so this is an error and not a case of nothing to
    // do. The existing connection survives it.
    EXPECT_EQ(route->ConnectExtremityA(first.symbol), E_UNEXPECTED);
    EXPECT_TRUE(scene.sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(RouteEnds, FollowTheirPortsAndStayInPlaceWhenDisconnected)
{
    // The third case adds a position, for which pathTo has no term: the drawn points are expected
    // to be the same as without it.
    for (const SheetOptions options : {SheetOptions{}, {.scale = 2}, {.scale = 2, .position = {7, -3}}}) {
        const auto& [sheet, first, second, route, access] = ConnectedRoute{options};
        // The view scales the places of the symbols, but not the distance of 10 to their ports.
        const auto pathTo = [&](Point symbol) {
            // At scale 2 the symbol at (100, 40) gives the end (200 - 10, 80) = (190, 80), and the
            // path turns halfway, at (10 + 190) / 2 = 100. The start stays at (10, 0), because the
            // first symbol is at the origin.
            const Point end = symbol * options.scale - Vector{10, 0};
            const double middle = (10 + end.x) / 2;
            return Points{{10, 0}, {middle, 0}, {middle, end.y}, end};
        };
        EXPECT_TRUE(Near(PointsOf(route), pathTo({100, 40})));
        second->SetPosition({120, -30});
        const Points moved = pathTo({120, -30});
        EXPECT_TRUE(Near(PointsOf(route), moved));

        // On parting, an end keeps the place it had from its port. The symbol is then moved far
        // away and the route refreshed, which would pull the end along if a link had remained.
        EXPECT_EQ(route->DisconnectExtremityA(), S_OK);
        EXPECT_EQ(route->DisconnectExtremityB(), S_OK);
        EXPECT_TRUE(ConnectionsOf(MainPointOf(first.right)).IsEmpty());
        second->SetPosition({300, 300});
        DescriptionOf(route)->Refresh();
        EXPECT_TRUE(Near(PointsOf(route), moved));
    }
}

TEST(RouteEnds, ANewDirectionOnAPortMakesOneConnectionPointWhichUndoRemoves)
{
    // The const reference keeps the temporary scene alive to the end of the test, and the names
    // refer to its members.
    const auto& [sheet, first, second, route, access] = ConnectedRoute{};
    first->SetAngle(90); // The port is now at (0, 10), facing up.
    const std::string before = sheet.Dump();
    const Points path = PointsOf(route);
    EXPECT_TRUE(Near(path, {{0, 10}, {0, 40}, {90, 40}}));

    sheet.Step([&route = route] {
        // The first call makes a connection point beside the main one, and the later turns must
        // not leave more behind: after three calls the port has 2.
        for (const Vector direction : {kRight, kUp, kRight})
            EXPECT_EQ(route->SetExtremityAOrientation(direction), S_OK);
    });
    Vector direction;
    // Answers S_OK here, unlike on the main connection point, where the direction is the port's
    // own.
    EXPECT_EQ(route->GetExtremityAOrientation(direction), S_OK);
    EXPECT_TRUE(Near(direction, kRight));
    EXPECT_EQ(CountConnectionPoints(first.right), 2);
    EXPECT_EQ(route->GetConnectedPortA(), first.right);
    // Leaving to the right, the path turns halfway between x = 0 and x = 90.
    EXPECT_TRUE(Near(PointsOf(route), {{0, 10}, {45, 10}, {45, 40}, {90, 40}}));

    sheet.Undo();
    // Equal dumps mean that the extra connection point is gone, not merely unused.
    EXPECT_EQ(sheet.Dump(), before);
    EXPECT_TRUE(Near(PointsOf(route), path));
}

TEST(RouteEnds, ADisconnectedEndKeepsThePlaceAndDirectionOfItsTurnedConnectionPoint)
{
    for (const double scale : {1, 2}) {
        const auto& [sheet, first, second, route, access] = ConnectedRoute{{.scale = scale}};
        first->SetAngle(90); // The port is now at (0, 10), facing up.
        // Puts the end on a turned connection point, so that the direction it should keep, right,
        // differs from the port's own, up.
        ASSERT_EQ(route->SetExtremityAOrientation(kRight), S_OK);
        EXPECT_EQ(route->DisconnectExtremityA(), S_OK);
        EXPECT_FALSE(access->IsExtremityAConnected());

        Point position{7, 7};
        Vector direction{7, 7};
        EXPECT_EQ(route->GetExtremityAPosition(position.x, position.y), S_OK);
        EXPECT_EQ(route->GetExtremityAOrientation(direction), S_OK);
        // The kept place is unscaled: at scale 2 it is (0, 5), which is drawn at (0, 10), the
        // place of the port.
        EXPECT_TRUE(Near(position * scale, {0, 10}));
        EXPECT_TRUE(Near(direction, kRight));
        EXPECT_TRUE(Near(PointsOf(route)[1], {0, 10}));
    }
}

TEST(RouteEnds, BothEndsOnOnePortGiveThatPortTwice)
{
    const auto& [sheet, first, second, route, access] = ConnectedRoute{};
    EXPECT_EQ(route->DisconnectExtremityB(), S_OK);
    // Names the connection point instead of the port; the getters still answer with the port.
    EXPECT_EQ(route->ConnectExtremityB(MainPointOf(first.right)), S_OK);
    // There is one entry for each connected end, and equal ports are not merged.
    EXPECT_EQ(route->GetConnectedPorts(), (Objects{first.right, first.right}));
    EXPECT_EQ(route->GetConnectedPortB(), first.right);
}

TEST(RouteEnds, ANewDirectionUpgradesAnOldPort)
{
    Sheet sheet;
    const TwoPortSymbol symbol{sheet, {0, 0}};
    // Gives the port the form of an old one: version 1, no stored connection points, and a
    // direction set on the port itself.
    Stored(symbol.right, "version").SetInteger(1);
    Stored(symbol.right, "connectionPoints").Unset();
    ZemIOrvPortAccess_var(symbol.right)->SetOrientation(kRight);
    const ZemIOrvRoute_var route = AddZRoute(sheet);
    ASSERT_EQ(route->ConnectExtremityA(symbol.right), S_OK);
    EXPECT_EQ(route->GetConnectedPortA(), symbol.right);

    // The new direction needs a connection point of its own beside the main one, and the old port
    // had neither stored. The count of 2 shows that both are there afterwards.
    EXPECT_EQ(route->SetExtremityAOrientation(kUp), S_OK);
    EXPECT_EQ(CountConnectionPoints(symbol.right), 2);
    EXPECT_TRUE(Near(PointsOf(route), {{10, 0}, {10, 50}, {100, 50}}));
}

TEST(RouteEnds, AnOldPortTurnedOnItsSymbolLeadsItsRoutesAsAPortOfThePresentKind)
{
    // Holds the results of one run, so that they can be compared after the sheet is gone.
    struct Found {
        Points wayPoints, automatic, freed;
        Vector freedDirection;
    };
    const auto play = [](int version, bool isOld) {
        Sheet sheet{{.version = version}};
        const TwoPortSymbol first{sheet, {0, 0}}, second{sheet, {100, 40}}, third{sheet, {100, -60}};
        // The one difference between the two runs of a version, made before the port is turned.
        if (isOld) MakeOldPort(first.right);
        // The port turns in place at (10, 0) and then faces up; turning the whole symbol would
        // have moved it.
        EXPECT_EQ(first.right->SetAngle(90), S_OK);
        const ZemIOrvRouteAccess_var wayPoints = AddRoute(sheet, first.right, second.left);
        // The versions differ in how this route is made and in which end sits on the turned port:
        // A at version 10, B at version 1.
        const ZemIOrvRoute_var automatic =
            version == 10 ? BuildRoute(sheet, first.right, third.left) : AddRoute(sheet, third.left, first.right);
        // A move of the far symbol computes each route again from its ends.
        EXPECT_EQ(second->SetPosition({100, 50}), S_OK);
        EXPECT_EQ(third->SetPosition({100, -70}), S_OK);
        Found found;
        found.wayPoints = PointsOf(wayPoints);
        found.automatic = PointsOf(automatic);
        // The freed end has to take over the upward direction of the port, whichever kind the port
        // is.
        EXPECT_EQ(wayPoints->DisconnectExtremityA(), S_OK);
        found.freed = PointsOf(wayPoints);
        EXPECT_EQ(wayPoints->GetExtremityAOrientation(found.freedDirection), S_OK);
        return found;
    };
    for (const int version : {1, 10}) {
        SCOPED_TRACE(version);
        const Found present = play(version, false), old = play(version, true);
        // The present kind is held to fixed numbers first. Comparing the two kinds alone would
        // pass if both were wrong in the same way.
        EXPECT_TRUE(Near(present.wayPoints, {{10, 0}, {10, 50}, {90, 50}}));
        EXPECT_TRUE(Near(old.wayPoints, present.wayPoints));
        EXPECT_TRUE(Near(old.automatic, present.automatic));
        EXPECT_TRUE(Near(old.freed, present.freed));
        EXPECT_TRUE(Near(old.freedDirection, kUp));
    }
}

TEST(RouteEnds, AnEndKeepsItsOwnDirectionOnAPortUntilItIsReset)
{
    Sheet sheet;
    const TwoPortSymbol symbol{sheet, {0, 0}};
    const ZemIOrvRoute_var route = AddRoute(sheet, {0, 0}, kUp, {100, 50}, kLeft);
    // The end brings its own upward direction, and the port, which faces right, does not override
    // it.
    route->ConnectExtremityA(symbol.right);
    EXPECT_TRUE(Near(PointsOf(route), {{10, 0}, {10, 50}, {100, 50}}));
    // From here on the direction of the port counts: the path leaves to the right and turns at (10
    // + 100) / 2 = 55.
    EXPECT_EQ(route->ResetExtremityAOrientation(), S_OK);
    EXPECT_TRUE(Near(PointsOf(route), {{10, 0}, {55, 0}, {55, 50}, {100, 50}}));
}

TEST(RouteEnds, AnEndLinkedTwiceIsConnectedButOnNoConnectionPoint)
{
    ConnectedRoute scene;
    // End A is now linked to both ports of the first symbol. It counts as connected, but no single
    // connection point can be named for it, and the disconnection below answers S_OK while both
    // links stay.
    scene.route->ConnectExtremityA(scene.first.left);
    EXPECT_TRUE(scene.access->IsExtremityAConnected());
    EXPECT_FALSE(scene.access->GetExtremityAConnectionPoint());
    EXPECT_EQ(scene.access->DisconnectExtremityA(), S_OK);
    EXPECT_EQ(ConnectionsOf(scene.route->GetExtremityA()).Size(), 2);
    // With no connection point to turn to, the end keeps the direction as its own.
    EXPECT_EQ(scene.route->SetExtremityAOrientation(kUp), S_OK);
    EXPECT_EQ(Stored(scene.route->GetExtremityA(), "orientation").GetReals(), (ZemRawColldouble{0, 1}));
    EXPECT_EQ(ConnectionsOf(scene.route->GetExtremityA()).Size(), 2);
    EXPECT_TRUE(scene.route->GetConnectedPorts().IsEmpty());

    ZemOmxBaseArray<ZemOrvRouteSegment> segments;
    // With no definite place for end A there is no path: reading the segments fails and their
    // count is 0.
    EXPECT_EQ(DescriptionOf(scene.route)->GetSegments(segments), E_UNEXPECTED);
    EXPECT_EQ(DescriptionOf(scene.route)->GetNumberOfSegments(), 0);
    EXPECT_TRUE(scene.sheet.reports.TakeAny());
}

// An end joined to the end of another route lists it in turn, and that route then ends where the first one does.
TEST(RouteEnds, ARouteWhoseEndAnotherJoinsFollowsAsItJoinsAndPartsAndAsThatIsUndone)
{
    Sheet sheet;
    const ZemIOrvRouteAccess_var first = AddRoute(sheet, {0, 0}, kRight, {50, 0}, kLeft);
    const ZemIOrvRouteAccess_var second = AddRoute(sheet, {60, 20}, kRight, {100, 20}, kLeft);
    // Straight mode draws the two ends and nothing between them, so the path shows directly where
    // end A is.
    DescriptionOf(second)->SetVisuMode(OrvVisuMode::Straight);
    const Points apart{{60, 20}, {100, 20}}, joined{{50, 0}, {100, 20}};
    ASSERT_EQ(PointsOf(second), apart);

    // The second route is not called at all, yet its end A is then drawn at (50, 0), the place of
    // the end that joined it.
    EXPECT_EQ(sheet.Step([&] { return first->ConnectExtremityB(second->GetExtremityA()); }), S_OK);
    EXPECT_EQ(PointsOf(second), joined);
    // The joined end has kept its own place, so parting brings (60, 20) back.
    EXPECT_EQ(sheet.Step([&] { return first->DisconnectExtremityB(); }), S_OK);
    EXPECT_EQ(PointsOf(second), apart);

    // The steps come back in reverse: the first undo takes back the parting and so joins the
    // routes again, the second takes back the joining.
    ASSERT_TRUE(sheet.Undo());
    EXPECT_EQ(PointsOf(second), joined);
    ASSERT_TRUE(sheet.Undo());
    EXPECT_EQ(PointsOf(second), apart);
    ASSERT_TRUE(sheet.Redo());
    EXPECT_EQ(PointsOf(second), joined);
}

TEST(RouteEnds, ARouteWhoseEndAnotherJoinsFollowsAsThatOneIsDeletedAndAsThatIsUndone)
{
    Sheet sheet;
    const ZemIOrvRouteAccess_var first = AddRoute(sheet, {0, 0}, kRight, {50, 0}, kLeft);
    const ZemIOrvRouteAccess_var second = AddRoute(sheet, {60, 20}, kRight, {100, 20}, kLeft);
    DescriptionOf(second)->SetVisuMode(OrvVisuMode::Straight);
    const Points apart{{60, 20}, {100, 20}}, joined{{50, 0}, {100, 20}};
    EXPECT_EQ(sheet.Step([&] { return first->ConnectExtremityB(second->GetExtremityA()); }), S_OK);
    ASSERT_EQ(PointsOf(second), joined);

    // Deleting the first route cuts the link from its side. The second route must follow although
    // it is not deleted itself, and must do so again when undo restores the link.
    EXPECT_EQ(sheet.Step([&] { return ZemHost::Delete({ZemBaseUnknown_var{first}}); }), S_OK);
    EXPECT_EQ(PointsOf(second), apart);
    ASSERT_TRUE(sheet.Undo());
    EXPECT_EQ(PointsOf(second), joined);
    ASSERT_TRUE(sheet.Redo());
    EXPECT_EQ(PointsOf(second), apart);
}

TEST(RouteEnds, MissingEndsFailAlike)
{
    Sheet sheet;
    // A bare feature, made without the factory: it has neither ends nor a gap manager.
    const ZemIOrvRouteAccess_var route = sheet.NewFeature("OrvRoute");
    EXPECT_FALSE(route->GetGapManager());
    EXPECT_FALSE(ZemIOrvRoute_var(route)->GetExtremityA());
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullHandle, kNullHandle}));

    Point position;
    // An end that does not exist counts as not connected, and resetting its direction has nothing
    // to do, as on a free end. Placing or turning it is an error.
    EXPECT_FALSE(route->IsExtremityAConnected());
    EXPECT_FALSE(route->IsExtremityBConnected());
    EXPECT_EQ(route->SetExtremityAPosition(1, 2), E_UNEXPECTED);
    EXPECT_EQ(route->SetExtremityBPosition(1, 2), E_UNEXPECTED);
    EXPECT_EQ(route->GetExtremityBPosition(position.x, position.y), E_UNEXPECTED);
    EXPECT_EQ(route->SetExtremityBOrientation(kUp), E_UNEXPECTED);
    EXPECT_EQ(route->ResetExtremityBOrientation(), S_FALSE);
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(RouteCloning, GivesFreeEndsAtTheSamePlacesAndLeavesTheOriginalAlone)
{
    for (const double scale : {1, 2}) {
        const auto& [sheet, first, second, route, access] = ConnectedRoute{{.scale = scale}};
        // Sets the path apart from the one without a drag, which turns halfway, at x = 50 for
        // scale 1. A copy that lost the drag would show.
        DescriptionOf(route)->SetCheckPoint(1, 30, 0);
        const Points path = PointsOf(route);
        const ZemIOrvRouteAccess_var copy = ZemOrvSymbolServices::CloneRouteInViewFeat(route, sheet.root);
        ASSERT_TRUE(copy);
        // The ends of the copy have the places of the ports but no links to them.
        EXPECT_FALSE(copy->IsExtremityAConnected() || copy->IsExtremityBConnected());
        EXPECT_TRUE(Near(PointsOf(copy), path));
        EXPECT_TRUE(Near(PointsOf(route), path));

        // Gives the original's connection point a stack before a second copy is made. A copy that
        // joined this point, even for a moment, might change the stored distance or stay among the
        // connections.
        const ZemIOrvStackingManagerAccess_var stacking = MainPointOf(first.right);
        stacking->SetStack(1);
        stacking->AddStackingPointDistance(5);
        ASSERT_TRUE(ZemOrvSymbolServices::CloneRouteInViewFeat(route, sheet.root));
        EXPECT_EQ(ConnectionsOf(stacking), Objects{route->GetExtremityA()});
        EXPECT_EQ(Stored(stacking, "stackingPointsDistance").GetReals(), ZemRawColldouble{5});
    }
}
