#pragma once

#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvPortSet.h"
#include "support/Ports.h"
#include "support/Routes.h"

/// A sheet with one symbol at (100, 50).
struct PortSheet : testing::Test {
    /// A route with two free ends.
    ZemIOrvRoute_var NewRoute() const { return AddRoute(sheet, {200, 0}, kRight, {300, 80}, kLeft); }

    /// End A of a new route, connected to `target`, with `direction` stored on it unless that is left out.
    ZemIOrvPortAccess_var AttachEnd(const ZemBaseUnknown_var& target, std::optional<Vector> direction = {}) const
    {
        const ZemIOrvPortAccess_var end = NewRoute()->GetExtremityA();
        EXPECT_EQ(direction ? end->SetOrientation(*direction) : Stored(end, "orientation").Unset(), S_OK);
        EXPECT_EQ(end->Connect(target), S_OK);
        return end;
    }

    /// A port of the symbol as an old document would hold it, without a direction.
    ZemIOrvPortAccess_var AddOldPort(int version = 10) const
    {
        const ZemIOrvPortAccess_var port = sheet.NewFeature("OrvPortInstance");
        port->SetVersion(version);
        ZemIOrvPortSet_var(box.symbol)->AddPort(port);
        return port;
    }

    static ZemIOrvConnectionPointAccess_var AddPoint(const ZemIOrvConnectionPointFactory_var& port, Vector direction,
                                                     Point position = {})
    {
        return port->CreateConnectionPoint(direction, position);
    }

    static Objects PointsOfPort(const ZemIOrvConnectionPointManagerAccess_var& port)
    {
        Objects points;
        EXPECT_EQ(port->GetConnectionPoints(points), S_OK);
        return points;
    }

    static Vector DirectionOf(const ZemIOrvConnectionPointAccess_var& point)
    {
        Vector direction;
        EXPECT_EQ(point->GetOrientation(direction), S_OK);
        return direction;
    }

    static Point PositionOf(const ZemIOrvConnectionPointAccess_var& point)
    {
        Point position;
        EXPECT_EQ(point->GetPosition(position), S_OK);
        return position;
    }

    Sheet sheet;
    TwoPortSymbol box{sheet, {100, 50}};
};
