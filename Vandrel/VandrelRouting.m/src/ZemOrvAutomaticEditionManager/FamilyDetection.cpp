// Routes that leave one port line side by side, and reach another in the matching order, form a family.

#include "Segment.h"
#include "Stacking.h"
#include "Traces.h"

namespace edition {
namespace {

/// An extent along a port line.
struct Band {
    double low = 0;
    double high = 0;

    Band Widened(double margin) const { return {low - margin, high + margin}; }
    bool Overlaps(const Band& other) const { return std::min(high, other.high) > std::max(low, other.low); }
};

/// One end of a route that has a port at both.
struct Berth {
    int route = 0;
    RouteEnd end = RouteEnd::Start;
    const LinePort* port = nullptr;
    Extremity placed; ///< At its place in the stack.

    Berth* opposite = nullptr;
    Berth* previous = nullptr; ///< Along the line, among the ends whose routes lead to the same other line.
    Berth* next = nullptr;
    Band band{};            ///< What the route covers, along the line of this end.
    double lowestAhead = 0; ///< No route from this one on joins a family whose band ends below that.
};

/// All the berths of a sheet, line after line by rising position.
class Berths {
public:
    Berths(const Sheet& sheet, const PortLines& portLines)
    {
        Collect(sheet, portLines);
        PairEnds(sheet);
        ChainAlongLines(portLines);
        MeasureBands(sheet, portLines);
    }

    const std::vector<Berth>& All() const { return _berths; }

private:
    void Collect(const Sheet& sheet, const PortLines& portLines)
    {
        _berths.reserve(portLines.ports.size());
        for (const LinePort* port : portLines.alongLines) {
            const double distance = sheet.Port(port->id)._EditPortStackDistance;
            for (const int route : LiveRoutesAt(sheet, port->id)) {
                const RouteRow& row = sheet.Route(route);
                const RouteEnd end = EndAtPort(row, port->id);
                if (row.Port(end) != port->id)
                    TraceDetail(sheet, " ERROR : invalid port ", port->id);
                else if (row.Port(Opposite(end)) != port->id)
                    _berths.push_back({route, end, port, port->connection.Stacked(distance, row.Stack(end))});
            }
        }
    }

    void PairEnds(const Sheet& sheet)
    {
        std::vector<Berth*> firstOfRoute(sheet.elements.Size() + 1);
        for (Berth& berth : _berths) {
            berth.opposite = std::exchange(firstOfRoute[berth.route], &berth);
            if (berth.opposite) berth.opposite->opposite = &berth;
        }
    }

    void ChainAlongLines(const PortLines& portLines)
    {
        std::vector<Berth*> lastTowardsLine(portLines.lines.Size() + 1);
        for (Berth& berth : _berths) {
            if (!berth.opposite) continue;
            Berth* last = std::exchange(lastTowardsLine[berth.opposite->port->line], &berth);
            if (!last || last->port->line != berth.port->line) continue;
            berth.previous = last;
            last->next = &berth;
        }
    }

    void MeasureBands(const Sheet& sheet, const PortLines& portLines)
    {
        for (auto next = _berths.rbegin(); next != _berths.rend(); ++next) {
            Berth& berth = *next;
            if (!berth.opposite) continue;
            const PortLine& line = portLines.lines[berth.port->line];
            const double here = line.PositionOf(berth.placed.point);
            const double there = line.PositionOf(berth.opposite->placed.point);
            berth.band = {std::min(here, there), std::max(here, there)};

            // A route that shares a port joins whatever its band.
            const bool sharesPort =
                sheet.HasSeveralRoutes(berth.port->id) || sheet.HasSeveralRoutes(berth.opposite->port->id);
            berth.lowestAhead = sharesPort ? -Box::kFar : berth.band.low;
            if (berth.next) berth.lowestAhead = std::min(berth.lowestAhead, berth.next->lowestAhead);
        }
    }

    std::vector<Berth> _berths;
};

/// How two port lines stand to each other. The simpler families are computed first.
enum class Complexity { Oblique = 2, BackToBackOrFacing = 3, SameWay = 5 };

struct FamilyRank {
    Complexity complexity = Complexity::Oblique;
    double lineDistance = 0;

    auto operator<=>(const FamilyRank&) const = default;
};

FamilyRank RankOf(const PortLine& line, const PortLine& other)
{
    if (AreOpposite(line.direction, other.direction))
        return {Complexity::BackToBackOrFacing, std::abs(Cross(other.anchor - line.anchor, line.direction))};
    return {AreParallel(line.direction, other.direction) ? Complexity::SameWay : Complexity::Oblique};
}

struct Family {
    FamilyRank rank;
    std::vector<const Berth*> members; ///< Their ends on the line that was scanned.
    int centralRoute = 0;
};

class FamilyDetector {
public:
    FamilyDetector(Sheet& sheet, const PortLines& portLines) : _sheet{sheet}, _portLines{portLines} {}

    void Run()
    {
        const Berths berths{_sheet, _portLines};
        for (const Berth& berth : berths.All()) {
            if (!berth.opposite || !berth.port->leads || HasFamily(berth)) continue;
            Family family = Grow(berth);
            if (family.members.size() > 1) Establish(std::move(family));
        }
        NumberFamilies();
    }

private:
    const PortLine& LineOf(const Berth& berth) const { return _portLines.lines[berth.port->line]; }
    RouteRow& RouteOf(const Berth& berth) const { return _sheet.Route(berth.route); }
    bool HasFamily(const Berth& berth) const { return RouteOf(berth)._EditRouteFamily != 0; }

    /// Whether a route arrives at a lower position than it leaves from, along the line of this end.
    bool StepsDown(const Berth& berth) const
    {
        return Dot(berth.opposite->placed.point - berth.placed.point, LineOf(berth).direction) < -_EditLengthTolerance;
    }

    /// The nearest berth along `link` whose route has no family yet.
    const Berth* NextFree(const Berth& from, Berth* Berth::*link) const
    {
        for (const Berth* berth = from.*link; berth; berth = berth->*link) {
            const LinePort* port = berth->port;
            const bool isNeighbour = port == from.port || (port->leads && port->position != from.port->position);
            if (isNeighbour && !HasFamily(*berth)) return berth;
        }
        return nullptr;
    }

    /// Walks up the first line and down the other for as long as both walks meet the same routes.
    Family Grow(const Berth& first) const
    {
        TraceDetail(_sheet, "New route family initialized with route ", first.route);
        Family family{RankOf(LineOf(first), LineOf(*first.opposite)), {&first}};
        const bool mustStepAlike = family.rank.complexity == Complexity::BackToBackOrFacing;
        const double width = RouteOf(first)._EditRouteWidth;
        Band band = first.band.Widened(width);

        for (const Berth *near = &first, *far = first.opposite;;) {
            const Berth* nextNear = NextFree(*near, &Berth::next);
            if (!nextNear || nextNear->lowestAhead - width >= band.high) break;
            const Berth* nextFar = NextFree(*far, &Berth::previous);
            if (!nextFar || nextFar->route != nextNear->route || nextNear->route == family.members.back()->route) break;

            const bool sharesPort = nextNear->port == near->port || nextFar->port == far->port;
            near = nextNear;
            far = nextFar;
            if (mustStepAlike && StepsDown(*near) != StepsDown(first)) continue;
            if (!sharesPort) {
                if (!band.Overlaps(near->band.Widened(width))) continue;
                band = near->band.Widened(width);
            }
            TraceDetail(_sheet, "    add route in family ", near->route);
            family.members.push_back(near);
        }
        return family;
    }

    /// Where each member lies, from the outer edge of the first.
    std::vector<double> OffsetsInBundle(const Family& family) const
    {
        std::vector<double> offsets;
        double previousWidth = 0;
        for (const Berth* member : family.members) {
            const double width = RouteOf(*member)._EditRouteWidth;
            offsets.push_back(offsets.empty() ? width : offsets.back() + std::max(previousWidth, width));
            previousWidth = width;
        }
        return offsets;
    }

    /// Lays a route between the two outer members, running like the first. Answers its Id, 0 on failure.
    int AddCentralRoute(const Family& family, double halfWidth)
    {
        double clearance = 0;
        for (const Berth* member : family.members)
            for (const RouteEnd end : kRouteEnds) clearance = std::max(clearance, RouteOf(*member).Clearance(end));

        const auto between = [](const Berth* first, const Berth* last) {
            return Extremity{Midpoint(first->placed.point, last->placed.point), first->placed.direction};
        };
        const Berth* first = family.members.front();
        const Berth* last = family.members.back();
        Extremity start = between(first, last);
        Extremity end = between(first->opposite, last->opposite);
        if (first->end == RouteEnd::End) std::swap(start, end);

        const Points points{start.point, start.point + clearance * start.direction,
                            end.point + clearance * end.direction, end.point};
        int route = kNewInternalId;
        if (FAILED(EditAddRoute(_sheet, points, halfWidth, clearance, clearance, 0, 0, 0, 0, route))) return 0;
        _sheet.Element(route)._EditElementStatus = Status::ToUpdate;
        return route;
    }

    /// The number that a family has among those found so far.
    int ProvisionalNumber(const FamilyRank& rank)
    {
        const auto place = _ranks.insert(std::upper_bound(_ranks.begin(), _ranks.end(), rank), rank);
        return static_cast<int>(place - _ranks.begin()) + 1;
    }

    /// Gives a family its central route, and each member its place beside it.
    void Establish(Family family)
    {
        const std::vector<double> offsets = OffsetsInBundle(family);
        const double halfWidth = (offsets.back() + RouteOf(*family.members.back())._EditRouteWidth) / 2;
        family.centralRoute = AddCentralRoute(family, halfWidth);
        if (family.centralRoute == 0) return;

        const int number = ProvisionalNumber(family.rank);
        TraceDetail(_sheet, " Family inserted in position ", number);
        _sheet.Route(family.centralRoute)._EditRouteFamily = -number;

        const RouteEnd firstEnd = family.members.front()->end;
        for (auto offset = offsets.begin(); const Berth* member : family.members) {
            RouteRow& route = RouteOf(*member);
            route._EditRouteFamily = number;
            route._EditRouteOrientation = member->end == firstEnd ? 1 : -1;
            route._EditRouteDelta = (firstEnd == RouteEnd::Start ? 1 : -1) * (*offset++ - halfWidth);
            TraceDetail(_sheet, "  Family ", number, " Orn ", route._EditRouteOrientation, " Delta ",
                        route._EditRouteDelta);
        }
        _families.push_back(std::move(family));
    }

    /// The central routes keep their provisional numbers, of which only the sign is ever used.
    void NumberFamilies()
    {
        std::ranges::stable_sort(_families, std::less{}, &Family::rank);
        for (const Family& family : _families) {
            _sheet._EditFamilyCentralRoute.Append(family.centralRoute);
            for (const Berth* member : family.members)
                RouteOf(*member)._EditRouteFamily = _sheet._EditFamilyCentralRoute.Size();
        }
    }

    Sheet& _sheet;
    const PortLines& _portLines;
    std::vector<Family> _families;
    std::vector<FamilyRank> _ranks; ///< Of the families found so far, in rising order.
};

} // namespace

void DropCentralRoute(Sheet& sheet, int route)
{
    if (!sheet.IsRoute(route)) return;
    sheet.Element(route)._EditElementStatus = Status::ToUpdate;
    sheet.Element(route)._EditElementType = kDroppedType;
}

void LeaveFamily(RouteRow& route)
{
    route._EditRouteFamily = 0;
    route._EditRouteOrientation = 0;
    route._EditRouteDelta = 0;
}

void DetectFamilies(Sheet& sheet, const PortLines& portLines)
{
    for (const int route : sheet._EditFamilyCentralRoute) DropCentralRoute(sheet, route);
    sheet._EditFamilyCentralRoute.RemoveAll();
    for (RouteRow& route : sheet.routes) LeaveFamily(route);

    if (sheet._EditCollisionMode == CollisionMode::Everything && sheet._EditImplicitMode == 0)
        FamilyDetector{sheet, portLines}.Run();
}

} // namespace edition
