/*
 * Builds boxes with two opposite ports, and reads or rewrites ports through their interfaces. The
 * readers check each HRESULT with EXPECT_EQ and return all the same, so a failed call marks the
 * test as failed without ending it.
 */
#include "support/Ports.h"

ZemBaseUnknown_var TwoPortReference(const Sheet& sheet)
{
    const ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 10);
    ZemHost::AddPort(reference, {-10, 0}, kLeft);
    ZemHost::AddPort(reference, {10, 0}, kRight);
    return reference;
}

TwoPortSymbol::TwoPortSymbol(const Sheet& sheet, Point position)
    : TwoPortSymbol{sheet, position, TwoPortReference(sheet)}
{
}

// The first port becomes `left` and the last one `right` without a look at where they are, so the
// order of the AddPort calls in a reference matters.
TwoPortSymbol::TwoPortSymbol(const Sheet& sheet, Point position, const ZemBaseUnknown_var& reference)
{
    symbol = ZemHost::PlaceSymbol(sheet.view, reference, position);
    left = ZemHost::PortsOf(symbol).First();
    right = ZemHost::PortsOf(symbol).Last();
}

ZemMathTransformation2D PlacementOf(const ZemIOrvSymbol_var& symbol)
{
    ZemMathTransformation2D placement;
    EXPECT_EQ(symbol->GetTransformation(placement), S_OK);
    return placement;
}

Point InView(const ZemIOrvPort_var& port)
{
    Point position;
    EXPECT_EQ(port->GetPositionInView(position), S_OK);
    return position;
}

ZemIOrvConnectionPointAccess_var MainPointOf(const ZemIOrvPortAccess_var& port)
{
    ZemIOrvConnectionPointAccess_var point;
    EXPECT_EQ(port->GetConnectionPoint(point), S_OK);
    return point;
}

Objects ConnectionsOf(const ZemIOrvConnectionPointAccess_var& point)
{
    Objects components;
    EXPECT_EQ(point->GetConnectedComponents(components), S_OK);
    return components;
}

void MakeOldPort(const ZemIOrvPortAccess_var& port)
{
    // Direction and position are copied out before the loop deletes the stored points, because the
    // old attributes are filled from these copies at the end.
    const ZemIOrvConnectionPointAccess_var main = MainPointOf(port);
    Vector direction;
    Point position;
    EXPECT_EQ(main->GetOrientation(direction), S_OK);
    EXPECT_EQ(main->GetPosition(position), S_OK);
    for (const ZemISpecObject_var point : Stored(port, "connectionPoints").GetLinks()) EXPECT_EQ(point->Delete(), S_OK);
    Stored(port, "connectionPoints").Unset();
    EXPECT_EQ(port->SetVersion(1), S_OK);
    Stored(port, "orientation").SetReals({direction.x, direction.y});
    Stored(port, "connectionPointPosition").SetReals({position.x, position.y});
}
