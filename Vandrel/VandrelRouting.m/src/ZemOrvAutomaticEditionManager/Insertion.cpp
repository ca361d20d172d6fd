// Putting a symbol on a route between two of its ports, and turning it end for end there.

#include "ExplicitEdits.h"
#include "Segment.h"

namespace edition {
namespace {

/// Two ports of a symbol, with their connections as they are before the edit.
struct PortPair {
    int symbol;
    int firstPort;
    int secondPort;
    Extremity first;
    Extremity second;

    Point Centre() const { return Midpoint(first.point, second.point); }
    double Span() const { return first.point.DistanceTo(second.point); }

    /// From the first port to the second; the way the second faces when they coincide.
    Vector Axis() const
    {
        return Span() < _EditLengthTolerance ? second.direction : DirectionBetween(first.point, second.point);
    }

    bool IsAligned() const
    {
        return AreOpposite(first.direction, second.direction) && AreParallel(Axis(), first.direction);
    }
};

/// None unless both ports are the symbol's and have a direction.
std::optional<PortPair> FindPortPair(const Sheet& sheet, int symbol, int firstPort, int secondPort)
{
    if (sheet.IsInternal(symbol) || !sheet.IsPortOf(firstPort, symbol) || !sheet.IsPortOf(secondPort, symbol))
        return std::nullopt;
    const auto first = EditElementExtremity(sheet, firstPort);
    const auto second = EditElementExtremity(sheet, secondPort);
    if (!first || !second) return std::nullopt;
    return PortPair{symbol, firstPort, secondPort, *first, *second};
}

Transformation RigidFrame(const Point& origin, const Vector& xAxis)
{
    return FramePlacement(origin, xAxis, LeftNormal(xAxis));
}

/// The frame by which the symbol is laid along a route: that of its ports when they are in line, or else its own.
Transformation Grip(const Sheet& sheet, const PortPair& ports)
{
    if (ports.IsAligned()) {
        TraceDetail(sheet, " Aligned ports ", XY{ports.Centre()});
        return RigidFrame(ports.Centre(), ports.Axis());
    }
    const SymbolRow& symbol = sheet.Symbol(ports.symbol);
    TraceDetail(sheet, " Non aligned ports ", XY{symbol._EditSymbolAnchor});
    return RigidFrame(symbol._EditSymbolAnchor, symbol._EditSymbolXAxis.Normalized());
}

std::optional<Projection> ProjectInsideRoute(const Sheet& sheet, int route, const Point& point)
{
    const auto foot = EditProjectPointOnRoute(sheet, route, point);
    return foot && !foot->atRouteEnd ? foot : std::nullopt;
}

/// The move that lays the symbol on the route as near `point` as the clearances allow; none when there is no room.
std::optional<Transformation> FindPlacement(const Sheet& sheet, const PortPair& ports, int route, const Point& point)
{
    const Transformation grip = Grip(sheet, ports);
    const auto foot = ProjectInsideRoute(sheet, route, point);
    if (!foot) return std::nullopt;

    const RouteRow& row = sheet.Route(route);
    const double needed = ports.Span() + row._EditRouteStartClearance + row._EditRouteEndClearance;
    const Segment segment{sheet.RoutePoints(route), foot->segment};
    if (segment.length <= needed) return std::nullopt;

    const Point centre = segment.At(std::max(needed / 2, std::min(segment.length - needed / 2, foot->position)));
    const Transformation placement = RigidFrame(centre, segment.direction) * grip.Inverse();
    TraceDetail(sheet, " Point on segment ", XY{centre});
    TraceTransformation(sheet, " Transfo applied on symbol: ", placement);

    for (const Point& port : {ports.first.point, ports.second.point})
        if (!ProjectInsideRoute(sheet, route, placement * port)) return std::nullopt;
    return placement;
}

HRESULT MoveOntoRoute(Sheet& sheet, int symbol, int route, const Transformation& placement, Ids& impactedIds,
                      ZemRawCollint& errorDiags)
{
    // Seen by the move, the route would give way to the symbol.
    const ZemScopedValue setAside{sheet.Element(route)._EditElementType, kDroppedType};
    return MoveAlone(sheet, symbol, placement, impactedIds, errorDiags);
}

/// Cuts a route where a port stands. Answers the route beyond the cut, 0 on failure.
int CutAtPort(Sheet& sheet, int route, int port, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    constexpr int kKeepStart = 1;
    constexpr int kNoJunction = 0;
    int beyond = 0;
    if (const auto connection = EditElementExtremity(sheet, port))
        EditSplitRoute(sheet, route, kKeepStart, kNoJunction, connection->point, beyond, impactedIds, errorDiags);
    return beyond;
}

/// The cut end gets the clearance of the other one. The constraints were those of the whole route, so they go.
void Attach(Sheet& sheet, int route, RouteEnd end, int port)
{
    RouteRow& row = sheet.Route(route);
    row.Clearance(end) = row.Clearance(Opposite(end));
    sheet.SetRoutePort(route, end, port);
    sheet.DropConstraints(route);
}

HRESULT Insert(Sheet& sheet, const PortPair& ports, int route, const Transformation& placement, Ids& impactedIds,
               ZemRawCollint& errorDiags)
{
    if (FAILED(MoveOntoRoute(sheet, ports.symbol, route, placement, impactedIds, errorDiags))) return E_FAIL;

    const int across = CutAtPort(sheet, route, ports.firstPort, impactedIds, errorDiags);
    if (across == 0 || across == route) return E_FAIL;
    const int onward = CutAtPort(sheet, across, ports.secondPort, impactedIds, errorDiags);
    if (onward == 0) return E_FAIL;
    if (onward != across) EditDeleteElement(sheet, across);

    Attach(sheet, route, RouteEnd::End, ports.firstPort);
    Attach(sheet, onward, RouteEnd::Start, ports.secondPort);

    // Where a port stands off the line, its route cannot keep its shape; the move then finds it another.
    HoldShapes(sheet, route, onward);
    return MoveAlone(sheet, ports.symbol, {}, impactedIds, errorDiags);
}

void ExchangeRoutes(Sheet& sheet, int firstPort, int secondPort)
{
    Ids routes{sheet.RoutesAt(firstPort)};
    routes.AppendAll(Ids{sheet.RoutesAt(secondPort)});
    routes.RemoveDuplicates();
    for (const int route : routes) {
        for (const RouteEnd end : kRouteEnds) {
            int& port = sheet.Route(route).Port(end);
            if (port == firstPort || port == secondPort) port = port == firstPort ? secondPort : firstPort;
        }
        sheet.MarkChanged(route);
    }
    std::swap(sheet.Port(firstPort)._EditPortFirstRoute, sheet.Port(secondPort)._EditPortFirstRoute);
}

HRESULT Invert(Sheet& sheet, const PortPair& ports, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    ExchangeRoutes(sheet, ports.firstPort, ports.secondPort);
    const Vector& axis = ports.first.direction;
    const Transformation mirror =
        EditComputeTransformation(sheet, ports.Centre(), axis, LeftNormal(axis), TransformationKind::ReverseX, 0, {});
    return MoveAlone(sheet, ports.symbol, mirror, impactedIds, errorDiags);
}

} // namespace

HRESULT EditApplyInsertSymbol(Sheet& sheet, int symbol, int route, const Point& point, int port1, int port2,
                              Ids& impactedIds, ZemRawCollint& errorDiags, int& error)
{
    const CallTrace trace{sheet, "EditApplyInsertSymbol", symbol};
    error = 0;
    if (sheet.IsImplicit()) return Refuse(sheet, kEditNeedsExplicitMode);
    TraceSheet(sheet, "===== DUMP BEFORE INSERT SYMBOL ===== ");
    const auto ports = FindPortPair(sheet, symbol, port1, port2);
    if (!ports) return RefuseEdit(sheet, impactedIds, errorDiags, " ERROR invalid ports of symbol ", symbol);
    if (!IsDrawnRoute(sheet, route) || !AreWithinReach(point))
        return RefuseEdit(sheet, impactedIds, errorDiags, " ERROR invalid route ", route);

    Transaction transaction{sheet, impactedIds, errorDiags};
    HRESULT result = S_OK;
    if (const auto placement = FindPlacement(sheet, *ports, route, point))
        result = Insert(sheet, *ports, route, *placement, impactedIds, errorDiags);
    else
        error = kErrorNoRoom;
    transaction.Close();

    TraceSheet(sheet, "===== DUMP AFTER INSERT SYMBOL ===== ");
    return trace.Exit(result);
}

HRESULT EditApplyInvertSymbol(Sheet& sheet, int symbol, int port1, int port2, Ids& impactedIds,
                              ZemRawCollint& errorDiags, int& error)
{
    const CallTrace trace{sheet, "EditApplyInvertSymbol", "symb ", symbol, " ports ", port1, " , ", port2};
    error = 0;
    if (sheet.IsImplicit()) return Refuse(sheet, kSlideNeedsExplicitMode);
    const auto ports = FindPortPair(sheet, symbol, port1, port2);
    if (!ports) return RefuseEdit(sheet, impactedIds, errorDiags, " ERROR invalid ports of symbol ", symbol);

    Transaction transaction{sheet, impactedIds, errorDiags};
    HRESULT result = S_OK;
    if (ports->IsAligned())
        result = Invert(sheet, *ports, impactedIds, errorDiags);
    else
        error = kErrorPortsNotAligned;
    transaction.Close();

    TraceSheet(sheet, "===== DUMP AFTER INVERT SYMBOL ===== ");
    return trace.ExitAs(result, "EditInvertSymbol hr ", result, " error ", error);
}

} // namespace edition
