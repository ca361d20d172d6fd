// One stacking pass: finds the room beside each port, fits the routes into it, and stands a symbol in for each stack
// so that the collision checks see the space that it takes.

#include "Stacking.h"

#include "RouteIndex.h"
#include "Segment.h"
#include "Traces.h"

namespace edition {
namespace {

// Has to run before the limits are gathered, because LimitPort only ever tightens a limit. Without
// the reset, an obstacle from an earlier pass would go on bounding the port.
void ResetLimits(Sheet& sheet)
{
    for (PortRow& port : sheet.ports) {
        port._EditPortMinLimitElement = port._EditPortMaxLimitElement = 0;
        port._EditPortMinLimit = -kUnbounded;
        port._EditPortMaxLimit = kUnbounded;
        port._EditPortStackWidth = 0;
    }
}

/// Takes note of an obstacle that stands `offset` to the left of a port.
void LimitPort(PortRow& port, double offset, int obstacle)
{
    // Offsets below zero bound the low side and those above zero the high side. The nearest
    // obstacle wins, and of two at the same distance the first one met stays. An offset of exactly
    // 0 bounds neither side.
    if (offset < 0 && offset > port._EditPortMinLimit) {
        port._EditPortMinLimit = offset;
        port._EditPortMinLimitElement = obstacle;
    } else if (offset > 0 && offset < port._EditPortMaxLimit) {
        port._EditPortMaxLimit = offset;
        port._EditPortMaxLimitElement = obstacle;
    }
}

// Walks the ports once upwards for the low limits and once downwards for the high ones. Ports in
// one place share their neighbours: with A at 0, B and C at 10 and D at 30, where C does not lead,
// both B and C get the limits -10 from A and +20 from D.
void LimitByNeighbours(Sheet& sheet, const PortLines& portLines)
{
    const auto limit = [&](const LinePort* port, const LinePort* neighbour) {
        // The list runs on from one line to the next, so the neighbour may belong to another line,
        // where its position means nothing here.
        if (neighbour && neighbour->line == port->line)
            LimitPort(sheet.Port(port->id), neighbour->position - port->position, neighbour->id);
    };

    const LinePort* leader = nullptr;
    const LinePort* lower = nullptr;
    for (const LinePort* port : portLines.alongLines) {
        if (port->leads) lower = std::exchange(leader, port);
        limit(port, lower);
    }
    const LinePort* higher = nullptr;
    for (auto port = portLines.alongLines.rbegin(); port != portLines.alongLines.rend(); ++port) {
        limit(*port, higher);
        // Set only after the port has been limited. The leader of a place comes last in this
        // direction, so the others there still see the port beyond it.
        if ((*port)->leads) higher = *port;
    }
}

double WidestRouteAt(const Sheet& sheet, int port)
{
    double widest = 0;
    for (const int route : LiveRoutesAt(sheet, port)) widest = std::max(widest, sheet.Route(route)._EditRouteWidth);
    return widest;
}

/// Answers the width of the widest stacked route. Each stack is measured by the widest met so far, at any port.
double MeasureStacks(Sheet& sheet, PortLines& portLines)
{
    double widest = 0;
    for (LinePort& port : portLines.ports) {
        PortRow& row = sheet.Port(port.id);
        if (!row.IsStacking()) continue;
        port.stackSize = static_cast<int>(sheet.RoutesAt(port.id).size());
        widest = std::max(widest, WidestRouteAt(sheet, port.id));
        // Only the gaps between the routes count: three routes with a widest of 10 take 20, and a
        // single route takes 0, which FansOut relies on.
        row._EditPortStackWidth = (port.stackSize - 1) * widest;
    }
    return widest;
}

void LimitByRoute(Sheet& sheet, const LinePort& port, const PortLine& line, int route)
{
    // The axis starts at the anchor of the line, so positions found on it compare directly with
    // port.position.
    const Segment axis{line.anchor, line.At(1)};
    const PointRange points = sheet.RoutePoints(route);
    for (int segment = 1; segment <= points.SegmentCount(); ++segment) {
        // The offsets of the two ends have opposite signs only when the segment really crosses the
        // line. One that runs beside it, or merely touches it with an end, gives a product of 0 or
        // more and sets no limit.
        if (axis.OffsetOf(points[segment]) * axis.OffsetOf(points[segment + 1]) >= 0) continue;
        if (const auto position = axis.PositionOfLine({points, segment}))
            LimitPort(sheet.Port(port.id), *position - port.position, route);
    }
}

/// A route that stays where it is, and crosses the line near a stack, bounds that stack.
void LimitByCrossingRoutes(Sheet& sheet, const PortLines& portLines, double widest)
{
    std::optional<RouteIndex> resting;
    for (const LinePort& port : portLines.ports) {
        if (port.stackSize <= 1) continue;
        // The index is built for the first port that stacks several routes, so a sheet without
        // such a port does not pay for it.
        if (!resting)
            resting.emplace(sheet,
                            [&](int route) { return sheet.IsUpdated(route) && !sheet.selection.Contains(route); });

        const PortRow& row = sheet.Port(port.id);
        const PortLine& line = portLines.lines[port.line];
        // Leaves more than the stack can need on either side: three routes with a widest of 10
        // search up to 40 away. The limits already set by the neighbours cut the zone down
        // further.
        const double reach = (port.stackSize + 1) * widest;
        const Box zone = Box::Around(line.At(port.position + std::max(-reach, row._EditPortMinLimit)),
                                     line.At(port.position + std::min(reach, row._EditPortMaxLimit)));
        for (const int route : resting->Near(zone)) LimitByRoute(sheet, port, line, route);
    }
}

int FirstRouteAt(const Sheet& sheet, int port)
{
    return sheet.routeNodes[sheet.Port(port)._EditPortFirstRoute]._EditPortListRoute;
}

void SetWidth(Sheet& sheet, int route, double width)
{
    // Selecting the route also makes ActiveStacks count its ports as touched, so a stack whose
    // routes were narrowed is laid out again in the same pass.
    sheet.Route(route)._EditRouteWidth = width;
    EditAddSelectedElement(sheet, route);
}

void NarrowSingleRoute(Sheet& sheet, int port)
{
    const PortRow& row = sheet.Port(port);
    // The nearer obstacle decides. With limits of -6 and 20, a route of width 10 is narrowed to 6.
    const double room = std::min(-row._EditPortMinLimit, row._EditPortMaxLimit);
    const int route = FirstRouteAt(sheet, port);
    if (!sheet.IsRoute(route) || sheet.Route(route)._EditRouteWidth <= room) return;

    TraceDetail(sheet, " Limit the width of the adjacent routes of ind port ", port);
    SetWidth(sheet, route, room);
}

void NarrowStackedRoutes(Sheet& sheet, const LinePort& port, double widest)
{
    const PortRow& row = sheet.Port(port.id);
    // A stack of n routes has n - 1 gaps and needs one more on each side, hence n + 1 shares.
    // Three routes between -15 and 25 get 40 / 4 = 10 each.
    const double share = (row._EditPortMaxLimit - row._EditPortMinLimit) / (port.stackSize + 1);
    if (share >= widest) return;

    TraceDetail(sheet, " Limit the width of the adjacent routes of port ", port.id);
    for (const int route : LiveRoutesAt(sheet, port.id)) SetWidth(sheet, route, share);
}

void NarrowRoutes(Sheet& sheet, const PortLines& portLines, double widest)
{
    // A stackSize of 1 covers both a lone route and a port that does not stack.
    for (const LinePort& port : portLines.ports) {
        if (port.stackSize > 1)
            NarrowStackedRoutes(sheet, port, widest);
        else
            NarrowSingleRoute(sheet, port.id);
    }
}

/// Whether the routes of a port take any room side by side.
bool FansOut(const PortRow& port)
{
    return port.IsStacking() && port._EditPortStackWidth > _EditLengthTolerance;
}

/// The ports, by rising Id, whose stack the edit touches.
std::vector<int> ActiveStacks(const Sheet& sheet, const PortLines& portLines)
{
    const auto isSelected = [&](int id) { return sheet.selection.Contains(id); };
    std::vector<int> active;
    for (const LinePort& port : portLines.ports) {
        if (!FansOut(sheet.Port(port.id)) || sheet.IsInternal(port.id)) continue;
        if (isSelected(port.id) || std::ranges::any_of(LiveRoutesAt(sheet, port.id), isSelected))
            active.push_back(port.id);
    }
    // The order comes from portLines.ports, and the binary search in PlaceStacks depends on it.
    return active;
}

// Low is the side of the negative offsets, High that of the positive ones.
enum class Side { Low, High };

/// How far the stack of a port keeps from the obstacle on one of its sides.
double MarginFrom(const Sheet& sheet, int port, int obstacle, Side side)
{
    if (obstacle == 0) return 0;
    const double spacing = RouteSpacing(sheet, port);
    if (sheet.IsRoute(obstacle)) return std::max(spacing, sheet.Route(obstacle)._EditRouteWidth);

    // A neighbour that has yet to be placed is taken to spread evenly to both sides.
    const PortRow& neighbour = sheet.Port(obstacle);
    // PlaceStacks works by rising Id, so a neighbour with a smaller Id already has its extent
    // recorded in this pass.
    const bool isPlaced = obstacle < port;
    // What counts is the end of the neighbour's stack that points towards this port. For a low
    // neighbour placed from -10 to 20 that is 20; with a spacing of 10 the margin is 30, and a
    // limit of -100 becomes a usable low of -70.
    const double placedOverhang = side == Side::Low ? neighbour._EditPortMaxStack : -neighbour._EditPortMinStack;
    return (isPlaced ? placedOverhang : neighbour._EditPortStackWidth / 2) +
           std::max(spacing, RouteSpacing(sheet, obstacle));
}

// Low can come out above high when the margins exceed the room. EditOrderRoutesAroundPort does its
// own check for lack of room.
StackRange UsableRange(const Sheet& sheet, int port)
{
    const PortRow& row = sheet.Port(port);
    return {row._EditPortMinLimit + MarginFrom(sheet, port, row._EditPortMinLimitElement, Side::Low),
            row._EditPortMaxLimit - MarginFrom(sheet, port, row._EditPortMaxLimitElement, Side::High)};
}

/// In the frame of the port's connection. The collision monitor relies on the order of the corners.
Points StackContour(const Sheet& sheet, int port, const StackRange& range)
{
    double longestText = 0;
    for (const int route : LiveRoutesAt(sheet, port)) {
        const RouteRow& row = sheet.Route(route);
        for (const RouteEnd end : kRouteEnds)
            if (row.Port(end) == port && row.HasText(end)) longestText = std::max(longestText, row.Clearance(end));
    }
    const double depth = sheet.Port(port)._EditPortStackDistance + longestText;
    // The contour is stretched to include 0, so that it reaches the port even when the whole stack
    // lies to one side: a range of 5 to 25 gives corners at 0 and 25.
    const double low = std::min(0.0, range.low);
    const double high = std::max(0.0, range.high);
    return {{0, low}, {depth, low}, {depth, high}, {0, high}};
}

/// The symbol follows the port through a link to a port of its own, which faces back from its origin.
HRESULT CreateStackSymbol(Sheet& sheet, const LinePort& port, const Points& contour)
{
    const auto& [anchor, direction] = port.connection;
    const int symbol = EditAddInternalSymbol(sheet, contour, anchor, direction, LeftNormal(direction));

    int plug = 0;
    if (FAILED(EditAddPort(sheet, symbol, {}, {}, {1, 0}, {0, 1}, {}, {-1, 0}, 0, plug))) return E_FAIL;
    sheet.Element(plug)._EditElementInternal = true;
    sheet.SetLink(port.id, plug);
    // StackRoutes reads this field to choose between creating and reshaping, so later passes reuse
    // this symbol.
    sheet.Port(port.id)._EditPortStackSymbol = symbol;
    TraceDetail(sheet, " creation of stack symbol ", symbol, " linked to port ", port.id);
    return S_OK;
}

// Needs a port that already has a symbol. The anchor and axes are the same as at creation, since
// the contour is given in that frame.
HRESULT UpdateStackSymbol(Sheet& sheet, const LinePort& port, const Points& contour)
{
    int symbol = sheet.Port(port.id)._EditPortStackSymbol;
    TraceDetail(sheet, " modification of stack symbol ", symbol);
    const auto& [anchor, direction] = port.connection;
    return EditAddSymbol(sheet, 0, contour, 0, anchor, direction, LeftNormal(direction), symbol);
}

/// Raises `changed` when the stack symbol is new or has another shape.
HRESULT StackRoutes(Sheet& sheet, const LinePort& port, bool& changed)
{
    StackRange range = UsableRange(sheet, port.id);
    bool routesMoved = false;
    // The range goes in as the usable room and comes back as the room taken, so the contour can
    // only be built afterwards.
    if (FAILED(EditOrderRoutesAroundPort(sheet, port, range, routesMoved))) return E_FAIL;

    const bool hasSymbol = sheet.Port(port.id)._EditPortStackSymbol != 0;
    // A port without a symbol goes on even when no route moved, since its stack is not yet
    // represented on the sheet.
    if (hasSymbol && !routesMoved) return S_OK;

    const Points contour = StackContour(sheet, port.id, range);
    if (FAILED(hasSymbol ? UpdateStackSymbol(sheet, port, contour) : CreateStackSymbol(sheet, port, contour)))
        return E_FAIL;
    AddImpacted(sheet, sheet.OwnerOf(port.id));
    changed = true;
    return S_OK;
}

void CentreLoneRoute(Sheet& sheet, int port)
{
    const int route = FirstRouteAt(sheet, port);
    if (sheet.IsRoute(route)) StackAtPort(sheet, route, port) = 0;
}

void RecordStackExtent(Sheet& sheet, int port)
{
    PortRow& row = sheet.Port(port);
    // Starts inverted, so that the first route sets both ends.
    row._EditPortMinStack = kUnbounded;
    row._EditPortMaxStack = -kUnbounded;
    for (const int route : LiveRoutesAt(sheet, port)) {
        const double stack = StackAtPort(sheet, route, port);
        row._EditPortMinStack = std::min(row._EditPortMinStack, stack);
        row._EditPortMaxStack = std::max(row._EditPortMaxStack, stack);
    }
}

HRESULT PlaceStacks(Sheet& sheet, const PortLines& portLines, bool& changed)
{
    // Settled beforehand, since each stack that changes adds to the selection.
    const std::vector<int> active = ActiveStacks(sheet, portLines);

    for (const LinePort& port : portLines.ports) {
        const PortRow& row = sheet.Port(port.id);
        if (std::ranges::binary_search(active, port.id)) {
            if (FAILED(StackRoutes(sheet, port, changed))) return E_FAIL;
        } else if (row.IsStacking() && !FansOut(row)) {
            // A lone route has a stack width of 0 and comes here, where any place it held before
            // is put back to 0.
            CentreLoneRoute(sheet, port.id);
        }
        // Done for untouched ports too, because MarginFrom reads the extent for neighbours with a
        // higher Id.
        RecordStackExtent(sheet, port.id);
    }
    return S_OK;
}

} // namespace

std::vector<int> LiveRoutesAt(const Sheet& sheet, int port)
{
    // Works on a list of its own and keeps the order of the port's list.
    std::vector<int> routes = sheet.RoutesAt(port);
    std::erase_if(routes, [&](int route) { return !sheet.IsRoute(route); });
    return routes;
}

double RouteSpacing(const Sheet& sheet, int port)
{
    return std::max(sheet._EditGridStep, WidestRouteAt(sheet, port));
}

HRESULT EditCheckStacking(Sheet& sheet, bool& changed)
{
    const CallTrace trace{sheet, "EditCheckStacking"};
    changed = false;

    // Taken once, before any stack symbol is created, so the ports added for new symbols take no
    // part in this pass.
    PortLines portLines{sheet};
    ResetLimits(sheet);
    LimitByNeighbours(sheet, portLines);
    const double widest = MeasureStacks(sheet, portLines);
    LimitByCrossingRoutes(sheet, portLines, widest);
    // Must follow the limits, which it reads, and precede the placing, which spaces the routes by
    // their narrowed widths. It also selects routes, which would drop them from the resting ones
    // if it ran before LimitByCrossingRoutes.
    NarrowRoutes(sheet, portLines, widest);
    const HRESULT result = PlaceStacks(sheet, portLines, changed);
    // Runs even when the placing failed; the result returned is still that of the placing.
    DetectFamilies(sheet, portLines);
    return trace.Exit(result, "   diag ", changed);
}

} // namespace edition
