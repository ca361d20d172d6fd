/*
 * Exercises the links between ports, connection points and route ends on a small sheet. A
 * connection is asked of one port and handed another, and it is the other symbol that moves, with
 * whatever hangs on it, until the ports meet. Newer ports list connection points that are told
 * apart by direction and hold the links, whereas an old port or a route end keeps its links on
 * itself. The fixture adds a manager handle on the right port of its symbol, and a check that runs
 * bad requests and compares text dumps of the sheet.
 */
#include "PortSheet.h"
#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvConnectionPointSet.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemIOrvPortReferenceAccess.h"
#include "ZemIOrvPortReferenceFactory.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemITamPosition2D.h"
#include "ZemOrvViewPositioningServices.h"
#include "support/Groups.h"
#include "support/Integrity.h"

#include <functional>
#include <span>

struct Connections : PortSheet {
    // Taken while the port has a version with connection points; the test that lowers the version
    // goes on using this handle.
    const ZemIOrvConnectionPointManagerAccess_var manager = box.right;

    /// Each request answers E_UNEXPECTED with a report, and leaves the sheet as it was.
    void ExpectRefusedLeavingTheSheet(std::span<const std::function<HRESULT()>> requests)
    {
        // One dump serves the whole run, so a change left by one request also fails the requests
        // after it.
        const std::string before = sheet.Dump();
        for (const auto& request : requests) {
            SCOPED_TRACE(&request - requests.data());
            EXPECT_EQ(request(), E_UNEXPECTED);
            EXPECT_TRUE(sheet.reports.TakeAny());
            EXPECT_EQ(sheet.Dump(), before);
        }
    }
};

TEST_F(Connections, ConnectingMovesTheOtherSymbolWithItsNeighboursUntilThePortsMeet)
{
    const TwoPortSymbol second{sheet, {300, 5}}, third{sheet, {0, 0}};
    // Degrees here, while the groups in these tests take radians.
    second->SetAngle(90);
    EXPECT_EQ(second.right->Connect(third.left), S_OK);
    // second is turned by 90 degrees, so with its left port at (110, 50) its right port lies 20
    // further up at (110, 70), and third, already connected there, has to come along.
    EXPECT_EQ(box.right->Connect(second.left), S_OK);

    EXPECT_TRUE(Near(InView(box.right), {110, 50}));
    EXPECT_TRUE(Near(InView(second.left), {110, 50}));
    EXPECT_TRUE(Near(InView(third.left), {110, 70}));
    Objects ports;
    box.right->GetConnectedPorts(ports);
    // The list is added to, not replaced, so the answers of both calls are in it below.
    second.left->GetConnectedPorts(ports);
    EXPECT_EQ(ports, (Objects{second.left, box.right}));
}

TEST(ConnectingPorts, BringsThemTogetherInAScaledViewWhereTheyThenMoveAsOne)
{
    for (const int version : {1, 10}) {
        SCOPED_TRACE(version);
        const Sheet sheet{{.scale = 2, .version = version}};
        const TwoPortSymbol first{sheet, {5, 5}}, second{sheet, {70, 30}};
        EXPECT_EQ(first.right->Connect(second.left), S_OK);
        // The view scale places symbols but does not size them: 2 * 5 + 10 = 20 across and 2 * 5 =
        // 10 up. After the move below it is 2 * 50 + 10 = 110 across.
        EXPECT_TRUE(Near(InView(second.left), {20, 10}));
        EXPECT_EQ(first->SetPosition({50, 0}), S_OK);
        EXPECT_TRUE(Near(InView(second.left), {110, 0}));
    }
}

TEST(ConnectingPorts, BringsThemTogetherWhenEitherSymbolIsInATurnedGroup)
{
    for (const int version : {1, 10}) {
        for (const double scale : {1.0, 2.0}) {
            for (const bool isMovingSymbolGrouped : {true, false}) {
                SCOPED_TRACE(testing::Message() << "version " << version << ", scale " << scale << ", moving symbol "
                                                << (isMovingSymbolGrouped ? "grouped" : "alone"));
                Sheet sheet{{.scale = scale, .version = version}};
                const TwoPortSymbol first{sheet, {5, 5}}, second{sheet, {70, 30}};
                const ZemIOrvGroupAccess_var group =
                    Group(sheet, {isMovingSymbolGrouped ? second.symbol : first.symbol});
                ASSERT_EQ(group->SetAngle(ZemPIBY2), S_OK);

                // Read before connecting, since this is the position that the port asked has to
                // keep while the other one comes to it.
                const Point meeting = InView(first.right);
                EXPECT_EQ(first.right->Connect(second.left), S_OK);
                EXPECT_TRUE(Near(Points{InView(first.right), InView(second.left)}, {meeting, meeting}));
            }
        }
    }
}

TEST(ConnectingPorts, APortOfARouteDrawsTheOtherSymbolOntoIt)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        Sheet sheet{{.scale = scale}};
        const TwoPortSymbol symbol{sheet, {100, 50}};
        const ZemIOrvPort_var onRoute =
            ZemHost::AddPort(AddRoute(sheet, {200, 0}, kRight, {300, 80}, kLeft), {250, 0}, kUp);
        const Point meeting = InView(onRoute);
        // The port on the route is the one asked, so the symbol moves. Asked the other way round,
        // as in ConnectingToThePortOfARouteMovesNothing, neither side does.
        EXPECT_EQ(onRoute->Connect(symbol.left), S_OK);
        EXPECT_TRUE(Near(Points{InView(onRoute), InView(symbol.left)}, {meeting, meeting}));
    }
}

TEST_F(Connections, ClosingARingFailsAndChangesNothing)
{
    const TwoPortSymbol second{sheet, {}}, third{sheet, {}};
    box.right->Connect(second.left);
    second.right->Connect(third.left);

    // Taken once the chain of three stands, so the refused rings and the repeated connection are
    // all measured against it.
    const std::string before = sheet.Dump();
    EXPECT_EQ(third.right->Connect(box.left), E_FAIL);
    // The shortest ring: two ports of one symbol.
    EXPECT_EQ(box.left->Connect(box.right), E_FAIL);
    // Connecting a pair that is already connected succeeds without changing its records.
    EXPECT_EQ(box.right->Connect(second.left), S_OK);
    EXPECT_EQ(sheet.Dump(), before);
}

TEST_F(Connections, ConnectingToThePortOfARouteMovesNothing)
{
    const ZemIOrvPort_var onRoute = ZemHost::AddPort(NewRoute(), {250, 0}, kUp);
    EXPECT_EQ(box.right->Connect(onRoute), S_OK);
    // The link is kept to the connection point of the route's port, not to the port itself, and it
    // exists although the two ports stay apart in the view.
    EXPECT_EQ(ConnectionsOf(box.right), Objects{MainPointOf(onRoute)});
    EXPECT_TRUE(Near(Points{InView(box.right), InView(onRoute)}, {{110, 50}, {250, 0}}));
}

TEST_F(Connections, DirectionsAndPointsAreConvertedBetweenTheViewAndThePort)
{
    box->SetAngle(90);
    box->SetScale(2);
    Vector direction;
    EXPECT_EQ(box.right->GetOrientationInView(direction), S_OK);
    EXPECT_TRUE(Near(direction, kUp));

    Point position{96, 72};
    EXPECT_EQ(box.right->SetConnectionPointPositionInView(position), S_OK);
    // Converted in place: (96, 72) is (-4, 22) from the symbol's position, (22, 4) once turned
    // back by 90 degrees, (11, 2) once halved, and less the port's own (10, 0) this leaves (1, 2).
    EXPECT_TRUE(Near(position, {1, 2}));
    EXPECT_TRUE(Near(InView(box.right), {96, 72}));

    const ZemIOrvPort_var model = ZemHost::AddPort(ZemHost::CreateSymbolReference(sheet.document), {}, kUp);
    // A quarter turn, column by column. Undoing it turns the requested up into right, which is
    // what the port then has to hold.
    Stored(model, "transfoContext").SetReals({0, 1, -1, 0, 0, 0});
    EXPECT_EQ(model->SetOrientationInView({0, 5}), S_OK);
    EXPECT_TRUE(Near(DirectionOf(model), kRight));
}

TEST(TurningAPort, SeesTheTurnOfItsGroupInTheView)
{
    for (const int version : {1, 10}) {
        SCOPED_TRACE(version);
        Sheet sheet{{.version = version}};
        const TwoPortSymbol grouped{sheet, {5, 5}}, other{sheet, {100, 100}};
        const ZemIOrvGroupAccess_var group = Group(sheet, {grouped.symbol, other.symbol});
        ASSERT_EQ(group->SetAngle(ZemPIBY2), S_OK);

        Vector direction;
        EXPECT_EQ(grouped.right->GetOrientationInView(direction), S_OK);
        EXPECT_TRUE(Near(direction, kUp));
        EXPECT_EQ(grouped.right->SetOrientationInView(kLeft), S_OK);
        // The point holds its direction in the frame of the symbol: left in the view, turned back
        // by the group's quarter turn, is up.
        EXPECT_TRUE(Near(PortSheet::DirectionOf(MainPointOf(grouped.right)), kUp));
        EXPECT_EQ(grouped.right->GetOrientationInView(direction), S_OK);
        EXPECT_TRUE(Near(direction, kLeft));
    }
}

TEST(TurningAPort, RedirectsItsAutomaticRouteInOldAndNewViews)
{
    for (const int version : {1, 10}) {
        SCOPED_TRACE(version);
        const Sheet sheet{{.version = version}};
        const TwoPortSymbol from{sheet, {0, 0}}, to{sheet, {100, -40}};
        const ZemIOrvRoute_var route = AddRoute(sheet, from.right, to.left);
        DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);

        // The other port lies below, so a route that leaves upwards has to go away from its target
        // first. Turning the port must bring about that new path without a further call.
        EXPECT_EQ(from.right->SetOrientationInView({0, 5}), S_OK);
        const Points path = PointsOf(route);
        EXPECT_TRUE(Near(Points{path.First(), path.Last()}, {{10, 0}, {90, -40}}));
        // Lists count from one, so this is the first leg.
        EXPECT_TRUE(Near((path[2] - path[1]).Normalized(), kUp));
        EXPECT_TRUE(IsAxisParallel(path));

        Vector direction;
        from.right->GetOrientationInView(direction);
        EXPECT_TRUE(Near(direction, kUp));
    }
}

TEST_F(Connections, APortHasOnePointPerDirection)
{
    const auto main = MainPointOf(box.right), up = AddPoint(box.right, {0, 3}, {1, 2});
    // This is only 2e-10 radians away from the direction of main, which counts as the same, so no
    // point is made.
    EXPECT_FALSE(AddPoint(box.right, {5, 1e-9}));
    EXPECT_EQ(PointsOfPort(box.right), (Objects{main, up}));
    EXPECT_EQ(PositionOf(up), Point(1, 2));
    EXPECT_EQ(ZemIOrvConnectionPoint_var(up)->GetPort(), box.right);

    // A point shifts the frame of its port, and turns nothing.
    const ZemITamPosition2D_var frame = up;
    // Starting at 7 shows whether an output is written: GetAngle answers S_FALSE and still sets 0.
    double angle = 7, scale = 7;
    EXPECT_EQ(frame->GetMatrix() * Point{}, Point(1, 2));
    EXPECT_EQ(frame->GetMatrix() * kRight, kRight);
    EXPECT_EQ(frame->GetAngle(angle), S_FALSE);
    EXPECT_EQ(frame->GetScale(scale), S_OK);
    EXPECT_EQ(Point(angle, scale), Point(0, 1));
    Point inView;
    EXPECT_EQ(ZemOrvViewPositioningServices::RetrievePositionInView(up, inView), S_OK);
    EXPECT_TRUE(Near(inView, {111, 52}));

    EXPECT_EQ(ZemIOrvConnectionPoint_var(up)->SetOrientation(kRight), S_FALSE);
    // The direction a point already has does not count against it, so it can be given again with
    // another length.
    EXPECT_EQ(main->SetOrientation({2, 0}), S_OK);
    ZemListValZemMathVector2D directions{kDown};
    ZemIOrvConnectionPointManager_var(box.right)->GetOrientations(directions);
    // Appended to what the list held. The direction given as (0, 3) on creation comes back as kUp,
    // while (2, 0), set afterwards, keeps its length.
    EXPECT_EQ(directions, (ZemListValZemMathVector2D{kDown, {2, 0}, kUp}));

    ZemIOrvConnectionPointAccess_var found;
    EXPECT_EQ(manager->FindConnectionPoint(found, {0, 5}), S_OK);
    EXPECT_EQ(found, up);
    // A search without a match also clears the handle, which held up until now.
    EXPECT_EQ(manager->FindConnectionPoint(found, kLeft), S_FALSE);
    EXPECT_FALSE(found);
}

TEST_F(Connections, DirectionsOfAnyLengthAreToldApartByTheirAngleAlone)
{
    // A connection point keeps the length of the direction that it was given.
    const auto main = MainPointOf(box.right), other = AddPoint(box.right, kUp);
    const struct {
        Vector stored, asked;
        bool isTaken;
    } cases[] = {
        {{1e300, 1e300}, {1e300, 1e300}, true},
        {{1e-200, 0}, {3e-200, 0}, true},
        {{1e-200, 0}, {-1e-200, 0}, false},
        {{1e-200, 0}, {1e-200, 1e-200}, false},
    };
    for (const auto& [stored, asked, isTaken] : cases) {
        SCOPED_TRACE(testing::Message() << asked.x << ", " << asked.y);
        // Moves other out of the way before main takes its direction, so that what the last case
        // left there cannot get main refused.
        ASSERT_EQ(other->SetOrientation(kUp), S_OK);
        ASSERT_EQ(main->SetOrientation(stored), S_OK);
        EXPECT_EQ(other->SetOrientation(asked), isTaken ? S_FALSE : S_OK);
        ZemIOrvConnectionPointAccess_var found;
        EXPECT_EQ(manager->FindConnectionPoint(found, asked), S_OK);
        // When the direction is taken, other stays at kUp and the search finds main.
        EXPECT_EQ(found, isTaken ? main : other);
    }
}

TEST_F(Connections, RoutesAreConnectedListedAndFreedByDirection)
{
    AddPoint(box.right, kUp);
    const ZemIOrvRoute_var loop = NewRoute(), other = NewRoute();
    EXPECT_EQ(manager->ConnectAtOrientation(loop->GetExtremityA(), kUp), S_OK);
    EXPECT_EQ(manager->ConnectAtOrientation(other->GetExtremityA(), kUp), S_OK);
    EXPECT_EQ(manager->ConnectAtOrientation(loop->GetExtremityB(), kRight), S_OK);
    // No point faces left, and connecting does not make one.
    EXPECT_EQ(manager->ConnectAtOrientation(other->GetExtremityB(), kLeft), S_FALSE);

    Objects routes{box.symbol};
    EXPECT_EQ(box.right->GetConnectedRoutes(routes), S_OK);
    // box.symbol is gone, so the list was replaced. loop appears twice, once for its end on the
    // right point and once for its end on the upper one, in the order of the points.
    EXPECT_EQ(routes, (Objects{loop, loop, other}));
    EXPECT_EQ(manager->GetConnectedRoutesAtOrientation(routes, kUp), S_OK);
    EXPECT_EQ(routes, (Objects{loop, other}));

    // This end hangs on the upper point, so there is nothing to free at the right.
    EXPECT_EQ(manager->DisconnectAtOrientation(other->GetExtremityA(), kRight), S_FALSE);
    EXPECT_EQ(manager->DisconnectAllAtOrientation(kRight), S_OK);
    EXPECT_EQ(manager->DisconnectAllAtOrientation(kRight), S_FALSE);
    EXPECT_EQ(ConnectionsOf(box.right), (Objects{loop->GetExtremityA(), other->GetExtremityA()}));

    EXPECT_EQ(manager->RemoveConnectionPoint(kLeft), S_FALSE);
    // Removing a point also frees the route ends on it, as the check below shows.
    EXPECT_EQ(manager->RemoveConnectionPoint(kUp), S_OK);
    EXPECT_FALSE(box.right->IsConnected() || loop->GetExtremityA()->IsConnected() ||
                 other->GetExtremityA()->IsConnected());
}

TEST_F(Connections, BadRequestsAreReportedAndChangeNothing)
{
    const ZemIOrvPortAccess_var port = box.right, old = AddOldPort();
    const auto point = MainPointOf(port);
    const Point nowhere{kNaN, 1};
    Objects routes;
    // These hand over directions without length, coordinates that are NaN, and objects that are
    // null or of the wrong kind. Removing at kRight names the one point the port has, which cannot
    // be taken away. AddPoint answers with a handle, so a null one is translated into the code
    // that the shared check expects.
    const std::function<HRESULT()> requests[] = {
        [&] { return port->Connect(box.symbol); },
        [&] { return point->Connect(nullptr); },
        [&] { return old->Disconnect(box.symbol); },
        [&] { return port->SetOrientation({}); },
        [&] { return port->SetOrientation(nowhere.AsVector()); },
        [&] { return old->SetOrientation(nowhere.AsVector()); },
        [&] { return port->SetConnectionPointPosition(nowhere); },
        [&] { return old->SetConnectionPointPosition(nowhere); },
        [&] { return port->SetRepresentation(nullptr); },
        [&] { return manager->RemoveConnectionPoint(kRight); },
        [&] { return manager->GetConnectedRoutesAtOrientation(routes, kLeft); },
        [&] { return ZemIOrvConnectionPointSet_var(port)->AddConnectionPoint(old); },
        [&] { return AddPoint(port, {}) ? S_OK : E_UNEXPECTED; },
        [&] { return AddPoint(old, kUp) ? S_OK : E_UNEXPECTED; },
    };
    ExpectRefusedLeavingTheSheet(requests);
}

TEST_F(Connections, APortBelowTheConnectionPointVersionRefusesItsPointsThroughHandlesHeldFromBefore)
{
    // These handles must be obtained before the version drops: a port of version 19 hands out no
    // manager, as AnOldPortIsItsOwnConnectionPoint shows.
    const ZemIOrvConnectionPointManager_var facade = box.right;
    const ZemIOrvConnectionPointFactory_var factory = box.right;
    const auto point = MainPointOf(box.right);
    const auto end = NewRoute()->GetExtremityA();
    Objects found;
    ZemListValZemMathVector2D directions;
    ZemIOrvConnectionPointAccess_var match;
    const std::function<HRESULT()> requests[] = {
        [&] { return manager->ConnectAtOrientation(end, kRight); },
        [&] { return manager->DisconnectAllAtOrientation(kRight); },
        [&] { return manager->FindConnectionPoint(match, kRight); },
        [&] { return manager->GetOrientations(directions); },
        [&] { return manager->GetConnectedComponents(found); },
        [&] { return manager->RemoveConnectionPoint(kRight); },
        [&] { return facade->GetConnectedRoutes(found); },
        [&] { return point->SetOrientation(kLeft); },
        [&] { return factory->CreateConnectionPoint(kLeft, {}) ? S_OK : E_UNEXPECTED; },
    };
    for (const bool isReadable : {true, false}) {
        SCOPED_TRACE(isReadable);
        // A version that cannot be read counts like one that is too low. The change is made before
        // the dump is taken, so it is not held against the requests.
        isReadable ? Stored(box.right, "version").SetInteger(19) : Stored(box.right, "version").Unset();
        ExpectRefusedLeavingTheSheet(requests);
    }
    // The list itself takes whatever it is handed.
    EXPECT_EQ(ZemIOrvConnectionPointSet_var(box.right)->AddConnectionPoint(sheet.NewFeature("OrvConnectionPoint")),
              S_OK);
    EXPECT_EQ(Stored(box.right, "connectionPoints").Size(), 2);
}

TEST_F(Connections, WhatCannotBeWrittenOrReadIsNoSuccess)
{
    // pointless has the version of a port with connection points but no point to give, so asking
    // for its point fails further down.
    const ZemIOrvPortAccess_var deleted = AddOldPort(), pointless = AddOldPort(20);
    const auto deletedPoint = AddPoint(box.right, kUp);
    const ZemIOrvStackingManagerAccess_var stacking = deletedPoint;
    const ZemIOrvPortReferenceAccess_var reference =
        ZemIOrvPortReferenceFactory_var(sheet.document)->CreatePortReference();
    // Stored while the point still exists, so that the refusals below come from its deletion and
    // not from an empty list of distances.
    stacking->AddStackingPointDistance(1);
    for (const ZemISpecObject_var feature : Objects{deleted, deletedPoint, reference}) feature->Delete();

    const std::function<HRESULT()> writes[] = {
        [&] { return deleted->FixOnInstance(); },
        [&] { return deleted->UnfixOnInstance(); },
        [&] {
            return deleted->SetConnectionPointPosition({1, 1});
        },
        [&] {
            return reference->SetConnectionPointPosition({1, 1});
        },
        [&] {
            return deletedPoint->SetPosition({1, 1});
        },
        [&] { return stacking->SetStack(1); },
        [&] { return stacking->SetStackingDistance(1); },
        [&] { return stacking->AddStackingPointDistance(1); },
        [&] { return stacking->SetStackingPointDistance(1, 2); },
        [&] { return stacking->RemoveStackingPointDistance(1); },
        [&] { return stacking->RemoveAllStackingPointsDistances(); },
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(&write - writes);
        EXPECT_EQ(write(), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    }
    EXPECT_EQ(box.right->Connect(deleted), E_UNEXPECTED);
    // The failure on the far side must not leave half a link on this one.
    EXPECT_FALSE(box.right->IsConnected());

    ZemIOrvConnectionPointAccess_var point;
    EXPECT_EQ(pointless->GetConnectionPoint(point), E_UNEXPECTED);
    Point position{7, 7};
    EXPECT_EQ(ZemIOrvPort_var(deleted)->GetPositionInView(position), E_UNEXPECTED);
    EXPECT_EQ(position, Point(7, 7));
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST_F(Connections, AnOldPortIsItsOwnConnectionPoint)
{
    const ZemIOrvPortAccess_var old = AddOldPort(19);
    // Version 19 lies just below the first one with connection points, so the port hands out no
    // manager and its precondition answers 0.
    EXPECT_FALSE(ZemIOrvConnectionPointManager_var{old});
    EXPECT_EQ(ZemEOrvPortConnectionPointManagerAccessTestPrecond(old.Get()), 0);
    EXPECT_EQ(ZemEOrvPortConnectionPointManagerAccessTestPrecond(box.right.Get()), 1);
    Vector direction{7, 7};
    // An old port has no direction to give: it answers S_FALSE and leaves the output as it was.
    EXPECT_EQ(ZemIOrvConnectionPoint_var(old)->GetOrientation(direction), S_FALSE);
    EXPECT_EQ(direction, Vector(7, 7));
    EXPECT_EQ(old->SetConnectionPointPosition({3, 4}), S_OK);
    EXPECT_TRUE(Near(InView(old), {103, 54}));

    const auto first = AttachEnd(old), second = AttachEnd(old), third = AttachEnd(old);
    // first is already attached, and the routes below list it just once. Freeing second twice is
    // no error either.
    EXPECT_EQ(old->Connect(first), S_OK);
    EXPECT_EQ(old->Disconnect(second), S_OK);
    EXPECT_EQ(old->Disconnect(second), S_OK);
    EXPECT_FALSE(second->IsConnected());
    Objects routes{box.symbol};
    ZemIOrvPort_var(old)->GetConnectedRoutes(routes);
    // Unlike a port with connection points, an old one appends its routes to what the list held.
    EXPECT_EQ(routes, (Objects{box.symbol, first->GetOwner(), third->GetOwner()}));
}

TEST_F(Connections, WhatIsNoConnectionPointIsPassedOverWithAReport)
{
    // An old port still frees the rest of what it lists, leaving no one-sided record.
    const ZemIOrvPortAccess_var old = AddOldPort();
    const auto end = AttachEnd(old);
    // Placed ahead of the end, so a walk that gave up at the foreign entry would leave the end
    // attached.
    EXPECT_EQ(Stored(old, "connectedComponents").InsertLink(box.symbol, 1), S_OK);
    EXPECT_EQ(old->DisconnectAll(), S_OK);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    EXPECT_FALSE(old->IsConnected() || end->IsConnected());

    // So does a connection point, which then answers that it could not free all.
    const auto point = MainPointOf(box.right);
    const auto first = AttachEnd(point), last = AttachEnd(point);
    EXPECT_EQ(Stored(point, "connectedComponents").InsertLink(box.symbol, 2), S_OK);
    EXPECT_EQ(point->DisconnectAll(), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    EXPECT_FALSE(box.right->IsConnected() || first->IsConnected() || last->IsConnected());

    // Looking a direction up goes on past it, and so does the test of a new direction against the others.
    const auto up = AddPoint(box.right, kUp);
    // The foreign entry stands between main and up, so finding up means stepping over it.
    EXPECT_EQ(Stored(box.right, "connectionPoints").InsertLink(sheet.NewFeature("OrvGroup"), 2), S_OK);
    ZemIOrvConnectionPointAccess_var found;
    EXPECT_EQ(manager->FindConnectionPoint(found, {0, 2}), S_OK);
    EXPECT_EQ(found, up);
    EXPECT_EQ(manager->FindConnectionPoint(found, kLeft), S_FALSE);
    EXPECT_EQ(up->SetOrientation(kRight), S_FALSE);
    EXPECT_EQ(up->SetOrientation(kDown), S_OK);
    // One report for each walk that reaches the foreign entry: the two searches and the turn to
    // kDown. The test of kRight ends at main, ahead of that entry, and reports nothing.
    EXPECT_EQ(sheet.reports.Take(), Reports::List(3, kNullHandle));
}

// A document may give a route end the data version of a port with connection points, which it never has: it keeps
// its link on itself all the same. Freeing the point it is on, or the port, frees it too, where it kept its link.
TEST_F(Connections, FreeingAPointFreesAnEndOfAVersionThatNoEndHas)
{
    const struct {
        const char* name;
        std::function<HRESULT(Connections&)> free;
    } cases[] = {
        {"point", [](Connections& fixture) { return MainPointOf(fixture.box.right)->DisconnectAll(); }},
        {"port", [](Connections& fixture) { return ZemIOrvPortAccess_var(fixture.box.right)->DisconnectAll(); }},
    };
    for (const auto& [name, free] : cases) {
        SCOPED_TRACE(name);
        // A new end for each round, since the one before keeps its odd version.
        const auto end = AttachEnd(box.right, kRight);
        // Written straight into the stored data, because an end refuses SetVersion(20), the
        // version of a port with connection points.
        ASSERT_EQ(Stored(end, "version").SetInteger(25), S_OK);
        EXPECT_EQ(free(*this), S_OK);
        EXPECT_TRUE(Stored(end, "connectedComponents").GetLinks().IsEmpty());
        EXPECT_TRUE(HasSoundLinks(sheet));
    }
}
