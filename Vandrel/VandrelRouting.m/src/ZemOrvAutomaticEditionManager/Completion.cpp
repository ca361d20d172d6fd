#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// Moves `constraint` when it is one of the route's, or else makes it a new one at the end of the chain.
HRESULT PinNextPoint(Sheet& sheet, int route, const Point& point, int& constraint)
{
    if (!sheet.constraints.Has(constraint) || sheet.constraints[constraint]._EditCstRoute != route)
        return EditAddPointConstraint(sheet, route, sheet.constraints.Size() + 1, point, constraint);
    sheet.constraints[constraint]._EditCstPoint = point;
    return S_OK;
}

void AttachNextEnd(Sheet& sheet, int route, int port)
{
    const RouteRow& row = sheet.Route(route);
    const bool hasStarted = row._EditRouteStartPort != 0 || row._EditRouteFirstCst != 0;
    sheet.SetRoutePort(route, hasStarted ? RouteEnd::End : RouteEnd::Start, port);
}

/// A constraint stands in for the port at either end.
bool HasBothEnds(const Sheet& sheet, int route)
{
    const RouteRow& row = sheet.Route(route);
    if (row._EditRouteStartPort == 0) return sheet.ConstraintsOf(route).size() >= 2;
    return row._EditRouteFirstCst != 0 || row._EditRouteEndPort != 0;
}

/// Without its former points, the route runs from its first port or pinned point to its last.
int ComputeAfresh(Sheet& sheet, int route)
{
    const NestedSelection selection{sheet};
    EditAddSelectedElement(sheet, route);
    sheet.Route(route)._EditRouteNbPoint = 0;
    return EditComputeElement(sheet, route);
}

} // namespace

HRESULT EditCompleteRoute(Sheet& sheet, int route, int port, const Point& point, int& constraint, int& error)
{
    const CallTrace trace{kNameAlone, sheet, "EditCompleteRoute"};
    error = 0;
    if (!sheet.IsRoute(route) || !AreWithinReach(point)) return Refuse(sheet, " ERROR invalid route number ", route);
    if (port > 0 && !sheet.IsPort(port)) return Refuse(sheet, " ERROR invalid port ", port);

    sheet.Element(route)._EditElementStatus = Status::ToUpdate;
    const ZemScopedValue keepEndConstraint{sheet._EditKeepEndCst, true};

    HRESULT result = S_OK;
    if (port <= 0)
        result = PinNextPoint(sheet, route, point, constraint);
    else
        AttachNextEnd(sheet, route, port);

    TraceSheet(sheet, "----DUMP OF ALL THE ELEMENTS BEFORE COMPLETE ROUTE---- ");
    if (HasBothEnds(sheet, route)) error = ComputeAfresh(sheet, route);
    return trace.ExitAs(result, "EditCompleteRoute ", result);
}

} // namespace edition
