/*
 * Runs Upgrade on ports and checks how their connections are spread over connection points, one
 * for each direction that the attached route ends ask for. The first tests fix the result for old
 * ports, new ports, route ends and broken links. RandomEdits then mixes upgrades with connecting,
 * disconnecting and turning, and checks after each edit that links are mutual and that the points
 * of a port differ in direction. Its random generator is seeded by the test parameter, so a
 * failing run can be repeated.
 */
#include "PortSheet.h"
#include "ZemITamUpgrade.h"

#include <random>

struct Upgrade : PortSheet {
    static HRESULT Run(const ZemITamUpgrade_var& port) { return port->Upgrade(); }
};

TEST_F(Upgrade, AnOldTurnedPortGetsAPointPerDirectionAndKeepsEveryConnection)
{
    // The ends store directions as seen on the sheet, the points as seen from the symbol. Turned
    // back by 90 degrees, kUp becomes kRight and kRight becomes kDown.
    box->SetAngle(90);
    for (const int version : {1, 10, 11, 19}) {
        SCOPED_TRACE(version);
        const auto port = AddOldPort(version);
        port->SetOrientation({2, 0});
        port->SetConnectionPointPosition({5, 0});
        const TwoPortSymbol neighbour{sheet, {}};
        const auto ahead = AttachEnd(port, kUp), aside = AttachEnd(port, kRight);
        const auto undirected = AttachEnd(port), zero = AttachEnd(port, Vector{});
        port->Connect(neighbour.left);

        ASSERT_EQ(Run(port), S_OK);
        const Objects points = PointsOfPort(port);
        ASSERT_EQ(points.Size(), 2);
        EXPECT_EQ(Stored(port, "version").GetInteger(), 20);
        // Ends with no direction or a zero one join the first point, which takes the port's own
        // direction, and so does the neighbour's port. The end stored as kUp lands there too,
        // because it agrees with that direction once turned back.
        EXPECT_EQ(ConnectionsOf(points[1]), (Objects{ahead, undirected, zero, MainPointOf(neighbour.left)}));
        EXPECT_EQ(ConnectionsOf(points[2]), Objects{aside});
        // The link is rewritten on both sides: the neighbour now names the point instead of the
        // port.
        EXPECT_EQ(ConnectionsOf(neighbour.left), Objects{points[1]});
        EXPECT_TRUE(Near(DirectionOf(points[1]), kRight));
        EXPECT_TRUE(Near(DirectionOf(points[2]), kDown));
        EXPECT_EQ(PositionOf(points[2]), Point(5, 0));
        EXPECT_FALSE(Stored(aside, "orientation").HasValue());

        // A port already at version 20 must come through a second run without any change to the
        // sheet.
        const std::string upgraded = sheet.Dump();
        EXPECT_EQ(Run(port), S_OK);
        EXPECT_EQ(sheet.Dump(), upgraded);
    }
}

TEST_F(Upgrade, AnOldPortWithoutADirectionLooksUp)
{
    const auto unset = AddOldPort(), zero = AddOldPort();
    zero->SetOrientation({0, 0});
    for (const auto& port : {unset, zero}) {
        const auto end = AttachEnd(port);
        EXPECT_EQ(Run(port), S_OK);
        EXPECT_EQ(DirectionOf(port), kUp);
        EXPECT_EQ(ConnectionsOf(end), PointsOfPort(port));
    }
}

TEST_F(Upgrade, ANewPortWithOnePointSpreadsItsRoutesWithoutMovingThem)
{
    MainPointOf(box.right)->SetPosition({2, 1});
    const auto ahead = AttachEnd(box.right, kRight), aside = AttachEnd(box.right, kUp);
    EXPECT_EQ(Run(box.right), S_OK);
    // The end that agrees with the existing point comes first; the other gets the added point.
    EXPECT_EQ(PointsOfPort(box.right), (Objects{ConnectionsOf(ahead).First(), ConnectionsOf(aside).First()}));
    // The offset {2, 1} of the first point has to carry over to the added one, or this route would
    // no longer start here.
    EXPECT_TRUE(Near(PointsOf(aside->GetOwner()).First(), {112, 51}));
}

TEST_F(Upgrade, LeavesRouteEndsAndBrokenPortsAsTheyAre)
{
    const auto end = AttachEnd(box.right), unversioned = AddOldPort();
    // With an end attached, an upgrade that stopped halfway would show in the dump as a changed
    // connection.
    AttachEnd(unversioned);
    Stored(unversioned, "version").Unset();

    const std::string before = sheet.Dump();
    EXPECT_EQ(Run(end), S_OK);
    EXPECT_EQ(Run(unversioned), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
}

TEST_F(Upgrade, AnEndThatItsRouteDoesNotHoldIsReconnectedWithAReport)
{
    const auto port = AddOldPort();
    const ZemIOrvPortAccess_var stray = sheet.NewFeature("OrvExtremity");
    ZemIOrvPortSet_var(NewRoute())->AddPort(stray);
    const auto end = AttachEnd(port, kLeft);
    stray->SetOrientation(kRight);
    port->Connect(stray);

    EXPECT_EQ(Run(port), S_OK);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{": Extrimity is not from the retrieved rout"});
    // The port has no direction, so its first point looks up and stays empty; kLeft and kRight
    // then add one point each.
    EXPECT_EQ(PointsOfPort(port).Size(), 3);
    EXPECT_EQ(ConnectionsOf(stray), Objects{PointsOfPort(port)[3]});
    EXPECT_TRUE(Stored(stray, "orientation").HasValue());
    EXPECT_FALSE(Stored(end, "orientation").HasValue());
}

TEST_F(Upgrade, WhatCannotBeConnectedAgainIsReportedAndTheRestIsReconnected)
{
    const auto port = AddOldPort();
    const auto ahead = AttachEnd(port, kUp), aside = AttachEnd(port, kRight);
    // The symbol is not something the port can reconnect. At least one end follows it in the list,
    // so the upgrade must carry on past the failure to reach that end.
    EXPECT_EQ(Stored(port, "connectedComponents").InsertLink(box.symbol, 1), S_OK);

    EXPECT_EQ(Run(port), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List(2, kNullHandle));
    const Objects points = PointsOfPort(port);
    ASSERT_EQ(points.Size(), 2);
    EXPECT_EQ(ConnectionsOf(points[1]), Objects{ahead});
    EXPECT_EQ(ConnectionsOf(points[2]), Objects{aside});
}

/// New ports, old ports and route ends under random edits.
struct RandomEdits : Upgrade, testing::WithParamInterface<unsigned> {
    template <class List>
    auto Any(const List& items)
    {
        // Lists count from 1, hence the offset, and must not be empty, as the remainder by zero is
        // undefined. The item is returned by value because some callers pass a temporary list.
        return items[1 + static_cast<int>(random() % items.Size())];
    }

    /// The connection points of a port; an old port or a route end itself.
    static Objects SidesOf(const ZemBaseUnknown_var& port)
    {
        // The cast gives null for a port that has no points of its own. An upgrade can change
        // that, so the sides have to be asked for afresh after each edit.
        return ZemIOrvConnectionPointManagerAccess_var{port} ? PointsOfPort(port) : Objects{port};
    }

    /// A route end is on one point at a time.
    static HRESULT Connect(const ZemIOrvConnectionPointAccess_var& one, const ZemIOrvConnectionPointAccess_var& other)
    {
        for (const auto& side : {one, other})
            if (side.GetImpl()->IsAKindOf("OrvExtremity")) side->DisconnectAll();
        return one->Connect(other);
    }

    void EditAtRandom()
    {
        const ZemIOrvPortAccess_var port = Any(ports), other = Any(ports);
        const ZemIOrvConnectionPointManagerAccess_var manager = port;
        const ZemIOrvConnectionPointAccess_var side = Any(SidesOf(port)), otherSide = Any(SidesOf(other));
        // {0, 3} repeats one of the upright directions at another length, so directions have to be
        // matched by angle.
        const Vector direction = Any(ZemListValZemMathVector2D{kLeft, kRight, kUp, kDown, {0, 3}});
        HRESULT result = S_OK;
        // Doubled labels give some edits a larger share: 0 to 3 connect in 4 of 12 draws, while an
        // upgrade comes only with 11.
        switch (random() % 12) {
        case 0:
        case 1: result = Connect(port, other); break;
        case 2:
        case 3: result = Connect(side, otherSide); break;
        case 4: result = port->Disconnect(otherSide); break;
        case 5: result = side->Disconnect(other); break;
        case 6: result = random() % 2 ? port->DisconnectAll() : side->DisconnectAll(); break;
        case 7:
        case 8: result = side->SetOrientation(direction); break;
        case 9:
            if (manager) AddPoint(port, direction);
            break;
        case 10:
            // More than one side implies that `manager` is not null, and the check keeps a port
            // from losing its last point.
            if (SidesOf(port).Size() > 1) result = manager->RemoveConnectionPoint(direction);
            break;
        default: result = Run(port);
        }
        // SUCCEEDED also accepts S_FALSE, so an edit that finds nothing to do does not fail the
        // test.
        EXPECT_TRUE(SUCCEEDED(result));
    }

    static void ExpectConsistent(const ZemBaseUnknown_var& port)
    {
        const Objects sides = SidesOf(port);
        ASSERT_FALSE(sides.IsEmpty());
        for (const ZemIOrvConnectionPointAccess_var side : sides) {
            ASSERT_EQ(side->GetPort(), port);
            for (const ZemBaseUnknown_var& sibling : sides)
                ASSERT_TRUE(sibling == side || std::abs(DirectionOf(sibling).AngleTo(DirectionOf(side))) > 1);
            for (const ZemIOrvConnectionPointAccess_var other : ConnectionsOf(side)) {
                // Exactly one link back is required, which rules out both a missing and a doubled
                // one.
                ASSERT_EQ(std::ranges::count(ConnectionsOf(other), ZemBaseUnknown_var{side}), 1);
                // The linked object must still be a current side of its port, which catches links
                // left on a removed point or on a port that has since been upgraded.
                ASSERT_TRUE(SidesOf(other->GetPort()).Contains(other));
            }
        }
    }

    std::mt19937 random{GetParam()};
    Objects ports{box.left, box.right, AddOldPort(1), AddOldPort(10), AddOldPort(15)};
};

TEST_P(RandomEdits, KeepConnectionsMutualAndDirectionsDistinct)
{
    for (const ZemIOrvRoute_var& route : {NewRoute(), NewRoute()})
        ports.AppendAll({route->GetExtremityA(), route->GetExtremityB()});

    for (int edit = 0; edit < 300; ++edit) {
        EditAtRandom();
        for (const ZemBaseUnknown_var& port : ports) ASSERT_NO_FATAL_FAILURE(ExpectConsistent(port)) << "edit " << edit;
    }
}

// The upper bound is excluded, so the seeds are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(1u, 7u));
