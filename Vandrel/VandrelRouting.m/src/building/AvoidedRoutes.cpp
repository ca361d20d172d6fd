#include "building/AvoidedRoutes.h"

#include "building/ViewContext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

/// The side of a cell, in view coordinates: at least twice the longest reach, so that a search looks at four cells.
constexpr double kCellSide = 1;

/// Puts `replacement` in place of the `count` items from position `first`, from 1: in place, when they are as many.
template <class Item>
void Splice(std::vector<Item>& items, int first, int count, std::vector<Item> replacement)
{
    const auto begin = items.begin() + (first - 1);
    if (std::ssize(replacement) == count) {
        std::ranges::move(replacement, begin);
        return;
    }
    items.insert(items.erase(begin, begin + count), std::move_iterator{replacement.begin()},
                 std::move_iterator{replacement.end()});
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
    const std::vector<int> refs = paths.NamedOnce(1, paths.Size(), previous);
    paths._router.AutoRenumberRefRoutes(refs);
    paths.TakePlaces(1, paths.Size(), refs);
}

void AvoidedRoutes::Renumber(int first, const std::vector<int>& previous)
{
    Paths& paths = Own();
    const int count = static_cast<int>(previous.size());
    if (first < 1 || first - 1 + count > paths.Size()) return;
    const std::vector<int> refs = paths.NamedOnce(first, count, previous);
    paths._router.AutoRenumberRefRoutes(first, refs);
    paths.TakePlaces(first, count, refs);
}

/// The places of `previous`, each of those from `first` on, as many as `count`, and named for the first time; 0 for
/// any other, which stands for none.
std::vector<int> AvoidedRoutes::Paths::NamedOnce(int first, int count, const std::vector<int>& previous) const
{
    std::vector<int> refs;
    refs.reserve(previous.size());
    std::vector<bool> isNamed(static_cast<std::size_t>(count));
    for (const int was : previous) {
        const bool isOwn = was >= first && was < first + count && !isNamed[static_cast<std::size_t>(was - first)];
        refs.push_back(isOwn ? was : 0);
        if (isOwn) isNamed[static_cast<std::size_t>(was - first)] = true;
    }
    return refs;
}

/// Gives the places from `first` on, as many as `refs` has numbers, in place of the `count` places from there, the
/// route, the path and the slot of the place `refs[place - first]`, one of those, or none, an empty path and a free
/// slot for 0. The places that are not named leave the index of ends, and their slots serve the new places without a
/// route. The places after them keep theirs: they are as many as before, or there are none.
void AvoidedRoutes::Paths::TakePlaces(int first, int count, const std::vector<int>& refs)
{
    std::vector<int> freeSlots = FreeSlotsOfUnnamed(first, count, refs);
    NoteWithoutPath(first, count, refs);
    const auto isVacant = [](const ZemBaseUnknown_var& route) { return !route; };
    const auto wereVacant =
        std::count_if(_routes.begin() + (first - 1), _routes.begin() + (first - 1 + count), isVacant);
    std::vector<ZemBaseUnknown_var> routes;
    std::vector<std::shared_ptr<const RoutePath>> paths;
    std::vector<int> slots;
    routes.reserve(refs.size());
    paths.reserve(refs.size());
    slots.reserve(refs.size());
    const auto empty = std::make_shared<const RoutePath>();
    for (const int was : refs) {
        const int place = first + static_cast<int>(routes.size());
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
    Splice(_routes, first, count, std::move(routes));
    Splice(_paths, first, count, std::move(paths));
    Splice(_slots, first, count, std::move(slots));
}

/// Takes the places of the window from `first` on that `refs` does not name out of the index of ends, and gives back
/// their slots, which serve the places without a route.
std::vector<int> AvoidedRoutes::Paths::FreeSlotsOfUnnamed(int first, int count, const std::vector<int>& refs)
{
    std::vector<bool> isNamed(static_cast<std::size_t>(count));
    for (const int was : refs)
        if (was != 0) isNamed[static_cast<std::size_t>(was - first)] = true;
    std::vector<int> freeSlots;
    for (int place = first; place < first + count; ++place) {
        if (isNamed[static_cast<std::size_t>(place - first)]) continue;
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
void AvoidedRoutes::Paths::NoteWithoutPath(int first, int count, const std::vector<int>& refs)
{
    const auto withoutBefore = std::ranges::lower_bound(_withoutPath, first);
    const auto withoutAfter = std::ranges::lower_bound(_withoutPath, first + count);
    std::vector<bool> wasWithoutPath(static_cast<std::size_t>(count));
    for (auto place = withoutBefore; place != withoutAfter; ++place)
        wasWithoutPath[static_cast<std::size_t>(*place - first)] = true;
    std::vector<int> withoutPath;
    for (std::size_t at = 0; at < refs.size(); ++at)
        if (const int was = refs[at]; was == 0 || wasWithoutPath[static_cast<std::size_t>(was - first)])
            withoutPath.push_back(first + static_cast<int>(at));
    _withoutPath.insert(_withoutPath.erase(withoutBefore, withoutAfter), withoutPath.begin(), withoutPath.end());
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
