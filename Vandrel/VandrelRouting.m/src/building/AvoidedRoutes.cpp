#include "building/AvoidedRoutes.h"

#include "building/ViewContext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

/// The side of a cell, in view coordinates: at least twice the longest reach, so that a search looks at four cells.
constexpr double kCellSide = 1;

/// Puts `replacement` in place of the items of the windows, from position 1, one window after the other: in place,
/// but for the last window, whose items it replaces with all that are left of it.
template <class Item>
void Splice(std::vector<Item>& items, const routing::RefWindows& windows, std::vector<Item> replacement)
{
    auto from = replacement.begin();
    for (std::size_t window = 0; window + 1 < windows.All().size(); ++window) {
        const auto& [first, count] = windows.All()[window];
        std::move(from, from + count, items.begin() + (first - 1));
        from += count;
    }
    if (windows.All().empty()) return;
    const auto& [first, count] = windows.All().back();
    const auto begin = items.begin() + (first - 1);
    if (replacement.end() - from == count) {
        std::move(from, replacement.end(), begin);
        return;
    }
    items.insert(items.erase(begin, begin + count), std::move_iterator{from}, std::move_iterator{replacement.end()});
}

/// Bit for bit, so that the router, given either, would hold the same route.
bool HasSamePoints(const RoutePath& first, const RoutePath& second)
{
    const auto isSame = [](const ZemMathPoint2D& one, const ZemMathPoint2D& other) {
        return std::bit_cast<std::uint64_t>(one.x) == std::bit_cast<std::uint64_t>(other.x) &&
               std::bit_cast<std::uint64_t>(one.y) == std::bit_cast<std::uint64_t>(other.y);
    };
    return std::equal(first.points.begin(), first.points.end(), second.points.begin(), second.points.end(), isSame);
}

} // namespace

/// Adding 0 turns -0 into 0, which `==` takes for the same number but which has other bits.
AvoidedRoutes::Cell AvoidedRoutes::CellOf(const ZemMathPoint2D& point)
{
    return {std::floor(point.x / kCellSide) + 0.0, std::floor(point.y / kCellSide) + 0.0};
}

AvoidedRoutes::Paths& AvoidedRoutes::Own()
{
    if (_paths.use_count() > 1) _paths = std::make_shared<Paths>(*_paths);
    return *_paths;
}

void AvoidedRoutes::Clear(int count)
{
    if (_paths.use_count() > 1) _paths = std::make_shared<Paths>();
    Paths& paths = *_paths;
    // The index of ends keeps its room.
    RouteEnds ends = std::move(paths._ends);
    ends.Clear();
    paths = {};
    paths._ends = std::move(ends);
    paths._routes.reserve(count);
    paths._paths.reserve(count);
    paths._ends.Reserve(2 * static_cast<std::size_t>(std::max(count, 0)));
}

void AvoidedRoutes::SetPath(int place, const ZemBaseUnknown_var& route, std::shared_ptr<const RoutePath> path)
{
    Paths& paths = Own();
    const ZemListValZemMathPoint2D& points = path->points;
    // A route of fewer points is never given to a router.
    const int count = points.Size() >= 2 ? points.Size() : 0;
    if (place > paths.Size()) {
        // A place is made with a point, and then emptied. The points are given as they are, not copied.
        static const ZemListValZemMathPoint2D kOnePoint{{}};
        paths._router.AutoSetRefRoute(count > 0 ? points : kOnePoint, 1, std::max(count, 1));
        if (count == 0) paths._router.AutoReplaceRefRoute(place, points, 1, 0);
        if (!route) ++paths._vacantCount;
        paths._routes.push_back(route);
        paths._paths.push_back(path);
        paths._slots.push_back(static_cast<int>(paths._placesOfSlots.size()));
        paths._placesOfSlots.push_back(place);
    } else if (paths._routes[place - 1].GetImpl() == route.GetImpl() &&
               HasSamePoints(*paths._paths[place - 1], *path)) {
        // Read again as it was, as after a change of the route's gaps alone: its ends and the router stay as they are.
        paths._paths[place - 1] = std::move(path);
        return;
    } else {
        paths._vacantCount += (route ? 0 : 1) - (paths._routes[place - 1] ? 0 : 1);
        paths.Index(place, *paths._paths[place - 1], false);
        paths._router.AutoReplaceRefRoute(place, points, 1, count);
        paths._routes[place - 1] = route;
        paths._paths[place - 1] = path;
    }
    paths.Index(place, *path, true);

    std::vector<int>& withoutPath = paths._withoutPath;
    const auto known = std::ranges::lower_bound(withoutPath, place);
    const bool wasWithout = known != withoutPath.end() && *known == place;
    if (count == 0 && !wasWithout) withoutPath.insert(known, place);
    if (count != 0 && wasWithout) withoutPath.erase(known);
}

void AvoidedRoutes::Renumber(const std::vector<int>& previous)
{
    Paths& paths = Own();
    const RefWindows all{1, paths.Size()};
    const std::vector<int> refs = paths.NamedOnce(all, previous);
    paths._router.AutoRenumberRefRoutes(refs);
    paths.TakePlaces(all, refs);
}

void AvoidedRoutes::Renumber(const RefWindows& windows, const std::vector<int>& previous)
{
    Paths& paths = Own();
    if (!windows.AreWithin(paths.Size()) || windows.Count() != std::ssize(previous)) return;
    const std::vector<int> refs = paths.NamedOnce(windows, previous);
    paths._router.AutoRenumberRefRoutes(windows.All(), refs);
    paths.TakePlaces(windows, refs);
}

/// The places of `previous`, each of those of the windows, and named for the first time; 0 for any other, which
/// stands for none.
std::vector<int> AvoidedRoutes::Paths::NamedOnce(const RefWindows& windows, const std::vector<int>& previous) const
{
    std::vector<int> refs;
    refs.reserve(previous.size());
    std::vector<bool> isNamed(static_cast<std::size_t>(windows.Count()));
    for (const int was : previous) {
        const int offset = windows.OffsetOf(was);
        const bool isOwn = offset >= 0 && !isNamed[static_cast<std::size_t>(offset)];
        refs.push_back(isOwn ? was : 0);
        if (isOwn) isNamed[static_cast<std::size_t>(offset)] = true;
    }
    return refs;
}

/// Gives the places of the windows, one after the other, and beyond the last as many more as `refs` has numbers, in
/// place of those of the windows, the route, the path and the slot of the place `refs[i]`, one of those, or none, an
/// empty path and a free slot for 0. The places that are not named leave the index of ends, and their slots serve the
/// new places without a route. The places between and after the windows keep theirs: the last window holds as many as
/// before, or there are none after it.
void AvoidedRoutes::Paths::TakePlaces(const RefWindows& windows, const std::vector<int>& refs)
{
    std::vector<int> freeSlots = FreeSlotsOfUnnamed(windows, refs);
    NoteWithoutPath(windows, refs);
    const auto isVacant = [](const ZemBaseUnknown_var& route) { return !route; };
    std::ptrdiff_t wereVacant = 0;
    for (const auto& [first, count] : windows.All())
        wereVacant += std::count_if(_routes.begin() + (first - 1), _routes.begin() + (first - 1 + count), isVacant);
    std::vector<ZemBaseUnknown_var> routes;
    std::vector<std::shared_ptr<const RoutePath>> paths;
    std::vector<int> slots;
    routes.reserve(refs.size());
    paths.reserve(refs.size());
    slots.reserve(refs.size());
    const auto empty = std::make_shared<const RoutePath>();
    for (const int was : refs) {
        const int place = windows.NumberAt(static_cast<int>(routes.size()));
        if (was != 0) {
            routes.push_back(std::move(_routes[was - 1]));
            paths.push_back(std::move(_paths[was - 1]));
            slots.push_back(_slots[was - 1]);
        } else {
            routes.emplace_back();
            paths.push_back(empty);
            slots.push_back(TakeSlot(freeSlots));
        }
        _placesOfSlots[static_cast<std::size_t>(slots.back())] = place;
    }
    _vacantCount += static_cast<int>(std::ranges::count_if(routes, isVacant) - wereVacant);
    Splice(_routes, windows, std::move(routes));
    Splice(_paths, windows, std::move(paths));
    Splice(_slots, windows, std::move(slots));
}

/// Takes the places of the windows that `refs` does not name out of the index of ends, and gives back their slots,
/// which serve the places without a route.
std::vector<int> AvoidedRoutes::Paths::FreeSlotsOfUnnamed(const RefWindows& windows, const std::vector<int>& refs)
{
    std::vector<bool> isNamed(static_cast<std::size_t>(windows.Count()));
    for (const int was : refs)
        if (was != 0) isNamed[static_cast<std::size_t>(windows.OffsetOf(was))] = true;
    std::vector<int> freeSlots;
    for (int offset = 0; offset < windows.Count(); ++offset) {
        if (isNamed[static_cast<std::size_t>(offset)]) continue;
        const int place = windows.NumberAt(offset);
        Index(place, *_paths[place - 1], false);
        freeSlots.push_back(_slots[place - 1]);
        _placesOfSlots[static_cast<std::size_t>(freeSlots.back())] = 0;
    }
    return freeSlots;
}

/// One of the slots given back, else a new one.
int AvoidedRoutes::Paths::TakeSlot(std::vector<int>& freeSlots)
{
    if (freeSlots.empty()) {
        _placesOfSlots.push_back(0);
        return static_cast<int>(_placesOfSlots.size()) - 1;
    }
    const int slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

/// The places of the window from `first` on that are without a path once they take the places that `refs` names:
/// those of no route, and those whose route was without one. Told by the places, so that no path is read.
void AvoidedRoutes::Paths::NoteWithoutPath(const RefWindows& windows, const std::vector<int>& refs)
{
    std::vector<bool> wasWithoutPath(static_cast<std::size_t>(windows.Count()));
    for (const auto& [first, count] : windows.All())
        for (auto place = std::ranges::lower_bound(_withoutPath, first);
             place != _withoutPath.end() && *place < first + count; ++place)
            wasWithoutPath[static_cast<std::size_t>(windows.OffsetOf(*place))] = true;
    // Each window but the last holds as many places as before.
    std::vector<int> withoutPath;
    std::size_t at = 0;
    for (std::size_t window = 0; window < windows.All().size(); ++window) {
        const auto& [first, count] = windows.All()[window];
        const std::size_t end = window + 1 < windows.All().size() ? at + static_cast<std::size_t>(count) : refs.size();
        for (withoutPath.clear(); at < end; ++at)
            if (const int was = refs[at]; was == 0 || wasWithoutPath[static_cast<std::size_t>(windows.OffsetOf(was))])
                withoutPath.push_back(windows.NumberAt(static_cast<int>(at)));
        const auto withoutBefore = std::ranges::lower_bound(_withoutPath, first);
        const auto withoutAfter = std::lower_bound(withoutBefore, _withoutPath.end(), first + count);
        _withoutPath.insert(_withoutPath.erase(withoutBefore, withoutAfter), withoutPath.begin(), withoutPath.end());
    }
}

void AvoidedRoutes::ListNear(const ZemMathBox2D& area, std::vector<int>& places)
{
    // The search readies the router's indexes, which changes none of its routes.
    ZemRawCollint found;
    Own()._router.AutoGetRefRoutesNear(area, found);
    places.insert(places.end(), found.begin(), found.end());
}

/// Puts the two ends of the path, by the slot of the place, in their cells, or takes them out. An end that is not
/// finite is near no place.
void AvoidedRoutes::Paths::Index(int place, const RoutePath& path, bool isAdded)
{
    if (path.points.Size() < 2) return;
    for (int tip = 0; tip < std::ssize(path.tips); ++tip) {
        const ZemMathPoint2D& position = path.tips[static_cast<std::size_t>(tip)].position;
        if (!IsFinite(position)) continue;
        const int end = 2 * _slots[place - 1] + tip;
        if (isAdded)
            _ends.Add(end, CellOf(position));
        else
            _ends.Remove(end);
    }
}

void AvoidedRoutes::Paths::ListEndingNear(const ZemMathPoint2D& first, const ZemMathPoint2D& second, double reach,
                                          std::vector<int>& places) const
{
    const auto start = static_cast<std::ptrdiff_t>(places.size());
    for (const ZemMathPoint2D& place : {first, second}) {
        if (!IsFinite(place)) continue;
        const Cell low = CellOf(place - ZemMathVector2D{reach, reach});
        const Cell high = CellOf(place + ZemMathVector2D{reach, reach});
        for (const double x : {low.x, high.x})
            for (const double y : {low.y, high.y})
                _ends.ForEachIn({x, y},
                                [&](int end) { places.push_back(_placesOfSlots[static_cast<std::size_t>(end / 2)]); });
    }
    std::sort(places.begin() + start, places.end());
    places.erase(std::unique(places.begin() + start, places.end()), places.end());
}
