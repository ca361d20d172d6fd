// The order and the places of the routes at one stacking port. Offsets are measured to the left of its direction.

#include "Segment.h"
#include "Stacking.h"
#include "Traces.h"

namespace edition {
namespace {

/// How the far end of a route stands to the port.
enum class Bearing {
    Elsewhere,
    Straight, ///< It faces the port, so nearly in line that the route can run straight to it.
    Facing    ///< It faces the port from further aside.
};

struct StackedRoute {
    int route = 0;
    int farPort = 0;
    double farStack = 0;
    double farAngle = 0;
    double farDistance = 0;
    double farOffset = 0;
    Bearing bearing = Bearing::Elsewhere;
    double position = 0;

    bool IsStraight() const { return bearing == Bearing::Straight; }

    bool GoesBefore(const StackedRoute& other) const
    {
        if (farAngle < other.farAngle - _EditAngularTolerance) return true;
        if (farAngle >= other.farAngle + _EditAngularTolerance) return false;
        return farDistance < other.farDistance - _EditLengthTolerance ||
               (farPort == other.farPort && farStack > other.farStack);
    }
};

using Stack = ZemList<StackedRoute>;

std::optional<StackedRoute> Survey(const Sheet& sheet, const LinePort& port, int route, double step)
{
    const RouteRow& row = sheet.Route(route);
    const RouteEnd farEnd = Opposite(EndAtPort(row, port.id));
    const int farPort = row.Port(farEnd);
    const auto far = farPort != 0 ? EditElementExtremity(sheet, farPort) : EditElementExtremity(sheet, route, farEnd);
    if (!far) return std::nullopt;

    const auto [centre, ahead] = port.connection.Stacked(sheet.Port(port.id)._EditPortStackDistance, 0);
    const Vector toFar = far->point - centre;
    StackedRoute entry{.route = route,
                       .farPort = farPort,
                       .farStack = farPort != 0 ? row.Stack(farEnd) : 0,
                       .farAngle = ahead.GetAngleTo(toFar),
                       .farDistance = toFar.Norm(),
                       .farOffset = Cross(ahead, toFar)};
    if (Dot(ahead, toFar) > 0 && AreOpposite(ahead, far->direction))
        entry.bearing = std::abs(entry.farOffset) < step + _EditLengthTolerance ? Bearing::Straight : Bearing::Facing;
    return entry;
}

/// Stops at the first route whose far end is unknown.
Stack SortByDestination(const Sheet& sheet, const LinePort& port, const std::vector<int>& routes, double step)
{
    // The tolerances make this no strict order, hence the insertion by hand.
    std::vector<StackedRoute> sorted;
    for (const int route : routes) {
        const auto entry = Survey(sheet, port, route, step);
        if (!entry) break;
        sorted.insert(std::ranges::find_if(sorted, [&](const auto& other) { return entry->GoesBefore(other); }),
                      *entry);
    }
    return Stack{std::move(sorted)};
}

/// The rank of the first straight route after `rank`; 0 when there is none.
int NextStraight(const Stack& stack, int rank)
{
    while (++rank <= stack.Size())
        if (stack[rank].IsStraight()) return rank;
    return 0;
}

/// Counts as straight the routes whose far ends face the port within `reach`. Answers whether there were any.
bool StraightenWithin(const Sheet& sheet, Stack& stack, double reach)
{
    bool found = false;
    for (StackedRoute& entry : stack) {
        if (entry.bearing != Bearing::Facing || !(std::abs(entry.farOffset) < reach)) continue;
        TraceDetail(sheet, " Straight line propagated to ", entry.route);
        entry.bearing = Bearing::Straight;
        found = true;
    }
    return found;
}

/// Beside a straight route there is room for the next one to run straight too, and so on outwards.
void PropagateStraightness(const Sheet& sheet, Stack& stack, double step)
{
    if (NextStraight(stack, 0) == 0) return;
    for (double reach = 2 * step; StraightenWithin(sheet, stack, reach);) reach += step;
}

/// Places the routes after `first`, up to `last`, at even intervals from it.
void Spread(Stack& stack, int first, int last, double interval)
{
    for (int rank = first + 1; rank <= last; ++rank)
        stack[rank].position = stack[first].position + (rank - first) * interval;
}

void PlaceCentred(Stack& stack, const StackRange& usable, double step)
{
    const double need = (stack.Size() - 1) * step;
    stack.First().position = std::min(std::max(-need / 2, usable.low), usable.high - need);
    Spread(stack, 1, stack.Size(), step);
}

/// Puts the straight routes in line with their far ends as far as the others leave room.
void PlaceInLine(const Sheet& sheet, Stack& stack, const StackRange& usable, double step)
{
    const auto highestFor = [&](int rank) { return usable.high - (stack.Size() - rank) * step; };

    int placed = NextStraight(stack, 0);
    TraceDetail(sheet, " first line ", stack[placed].route);
    stack.First().position =
        std::max(std::min(stack[placed].farOffset - (placed - 1) * step, highestFor(1)), usable.low);
    Spread(stack, 1, placed, step);

    while (const int next = NextStraight(stack, placed)) {
        TraceDetail(sheet, " next line ", stack[next].route);
        const double target = std::min(stack[next].farOffset, highestFor(next));
        Spread(stack, placed, next, std::max(step, (target - stack[placed].position) / (next - placed)));
        placed = next;
    }
    Spread(stack, placed, stack.Size(), step);
}

void Place(const Sheet& sheet, Stack& stack, const StackRange& usable, double step)
{
    PropagateStraightness(sheet, stack, step);
    if (NextStraight(stack, 0) != 0 && stack.Last().farOffset - stack.First().farOffset >= step)
        return PlaceInLine(sheet, stack, usable, step);
    TraceDetail(sheet, " no line initialization ");
    PlaceCentred(stack, usable, step);
}

/// Answers whether the route moved.
bool MoveInStack(Sheet& sheet, int route, int port, double position)
{
    double& stack = StackAtPort(sheet, route, port);
    if (!(std::abs(stack - position) > _EditLengthTolerance)) return false;
    stack = position;
    return true;
}

/// The sorted routes are the first of the list, so those that could not be sorted keep their nodes.
void ReorderRouteList(Sheet& sheet, int port, const Stack& stack)
{
    int rank = 1;
    for (int node = sheet.Port(port)._EditPortFirstRoute; node != 0 && rank <= stack.Size();
         node = sheet.routeNodes[node]._EditPortListNext) {
        int& route = sheet.routeNodes[node]._EditPortListRoute;
        if (sheet.IsRoute(route)) route = stack[rank++].route;
    }
}

} // namespace

HRESULT EditOrderRoutesAroundPort(Sheet& sheet, const LinePort& port, StackRange& range, bool& changed)
{
    const CallTrace trace{sheet, "EditOrderRoutesAroundPort", port.id};
    changed = false;

    const std::vector<int> routes = LiveRoutesAt(sheet, port.id);
    const Vector& ahead = port.connection.direction;
    const double step = RouteSpacing(sheet, port.id) / std::max(std::abs(ahead.x), std::abs(ahead.y));
    if (routes.empty()) {
        range = {range.low - step, range.high + step};
        return trace.Exit();
    }

    // If need be, the stack may take the step that is kept free on either side.
    const bool lacksRoom = range.high - range.low + 2 * step < static_cast<double>(routes.size() - 1) * step;
    const bool isAlone = routes.size() == 1;
    if (isAlone || lacksRoom) {
        TraceDetail(sheet, isAlone ? " WARNING: one single route : no stacking "
                                   : " WARNING: not enough place, stacking removed ");
        for (const int route : routes) changed |= MoveInStack(sheet, route, port.id, 0);
        range = {};
        return trace.Exit();
    }

    Stack stack = SortByDestination(sheet, port, routes, step);
    if (stack.IsEmpty()) return trace.Exit(E_FAIL);
    Place(sheet, stack, range, step);
    for (const StackedRoute& entry : stack) changed |= MoveInStack(sheet, entry.route, port.id, entry.position);
    range = {stack.First().position, stack.Last().position};
    ReorderRouteList(sheet, port.id, stack);
    return trace.Exit(stack.Size() == std::ssize(routes) ? S_OK : E_FAIL);
}

} // namespace edition
