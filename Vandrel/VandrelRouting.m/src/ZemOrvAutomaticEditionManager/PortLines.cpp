#include "Stacking.h"

#include <map>

namespace edition {
namespace {

/// Finds the line of a port by direction, and then by distance from the origin.
class LineFinder {
public:
    explicit LineFinder(Table<PortLine>& lines) : _lines{lines} {}

    /// The oldest line that matches `wanted`, which becomes a new line when there is none.
    int FindOrAdd(const PortLine& wanted)
    {
        if (const int found = Find(wanted)) return found;
        const int line = _lines.Append(wanted);
        _byDirection[{wanted.direction.x, wanted.direction.y}].emplace(Offset(wanted.anchor, wanted.direction), line);
        return line;
    }

private:
    // Twice the tolerances, so that rounding never hides a match.
    static constexpr double kDirectionReach = 2 * _EditAngularTolerance;
    static constexpr double kOffsetReach = 2 * _EditLengthTolerance;

    static double Offset(const Point& point, const Vector& direction) { return Cross(direction, point.AsVector()); }

    int Find(const PortLine& wanted) const
    {
        int oldest = 0;
        const auto beyond = _byDirection.lower_bound({wanted.direction.x + kDirectionReach, 0});
        for (auto group = _byDirection.lower_bound({wanted.direction.x - kDirectionReach, 0}); group != beyond;
             ++group) {
            const Vector direction{group->first.first, group->first.second};
            if (!AreParallel(direction, wanted.direction) || Dot(direction, wanted.direction) <= 0) continue;

            const double offset = Offset(wanted.anchor, direction);
            const auto& byOffset = group->second;
            for (auto entry = byOffset.lower_bound(offset - kOffsetReach);
                 entry != byOffset.end() && entry->first <= offset + kOffsetReach; ++entry) {
                const int line = entry->second;
                if (IsOnLine(wanted.anchor, _lines[line].anchor, direction) && (oldest == 0 || line < oldest))
                    oldest = line;
            }
        }
        return oldest;
    }

    Table<PortLine>& _lines;
    std::map<std::pair<double, double>, std::multimap<double, int>> _byDirection;
};

/// A symbol that has collapsed or flown off to infinity leaves its ports without a place on any line.
bool IsUsable(const Extremity& connection)
{
    return connection.point.AsVector().Norm() < kUnbounded && connection.direction.Norm() > _EditLengthTolerance;
}

} // namespace

PortLines::PortLines(const Sheet& sheet)
{
    LineFinder finder{lines};
    ports.reserve(sheet.ports.Size());
    for (const int id : sheet.elements.Numbers()) {
        if (!sheet.IsPort(id) || sheet.Port(id)._EditPortFirstRoute == 0) continue;
        const auto connection = EditElementExtremity(sheet, id);
        if (!connection || !IsUsable(*connection)) continue;

        const int line = finder.FindOrAdd({connection->point, LeftNormal(connection->direction)});
        ports.push_back({id, *connection, line, lines[line].PositionOf(connection->point)});
    }

    const auto place = [](const LinePort* port) { return std::pair{port->line, port->position}; };
    for (LinePort& port : ports) alongLines.push_back(&port);
    std::ranges::stable_sort(alongLines, {}, place);
    for (std::size_t index = 1; index < alongLines.size(); ++index)
        alongLines[index]->leads = place(alongLines[index]) != place(alongLines[index - 1]);
}

} // namespace edition
