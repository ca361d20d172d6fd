#pragma once

#include "ZemBaseUnknown.h"
#include "ZemHandle.h"
#include "ZemMathBox2D.h"
#include "ZemOrvAutomaticRouting.h"
#include "ZemOrvAutomaticRouting/RefWindows.h"
#include "building/RouteEnds.h"

#include <algorithm>
#include <memory>
#include <vector>

struct RoutePath;

/// The automatic routes of a view as a router avoids them, kept from one edit to the next so that an edit pays for
/// the paths it changes rather than for all. Each route has a place, from 1, which is also its number among the
/// router's routes to avoid; places rise in the view's order. A place that a route has left is held by none until
/// another takes it, so that the routes after it keep theirs. A route whose path has fewer than two points, and a
/// place that no route holds, is given none, and is to be left out, as a route that was never given.
class AvoidedRoutes {
    using Cell = RouteEnds::Cell;
    using RefWindows = routing::RefWindows;

public:
    /// The routes at one time: the copy that a reader keeps does not change with the view.
    class Paths {
    public:
        int Size() const { return static_cast<int>(_paths.size()); }
        const ZemBaseUnknown_var& RouteAt(int place) const { return _routes[place - 1]; }
        const std::shared_ptr<const RoutePath>& PathAt(int place) const { return _paths[place - 1]; }

        /// Shared by the copies made of it.
        const ZemOrvAutomaticRouting& Router() const { return _router; }

        /// The places without a path, in rising order.
        const std::vector<int>& PlacesWithoutPath() const { return _withoutPath; }
        bool IsWithoutPath(int place) const { return std::ranges::binary_search(_withoutPath, place); }

        /// Those of them that no route holds.
        int VacantCount() const { return _vacantCount; }

        /// Appends, in rising order, the places of those whose path has an end nearer than `reach` to one of the two
        /// places, along each axis, and some more. `reach` is at most `kLongestReach`.
        void ListEndingNear(const ZemMathPoint2D& first, const ZemMathPoint2D& second, double reach,
                            std::vector<int>& places) const;

    private:
        friend class AvoidedRoutes;

        void Index(int place, const RoutePath& path, bool isAdded);
        std::vector<int> NamedOnce(const RefWindows& windows, const std::vector<int>& previous) const;
        void TakePlaces(const RefWindows& windows, const std::vector<int>& refs);
        std::vector<int> FreeSlotsOfUnnamed(const RefWindows& windows, const std::vector<int>& refs);
        int TakeSlot(std::vector<int>& freeSlots);
        void NoteWithoutPath(const RefWindows& windows, const std::vector<int>& refs);

        ZemOrvAutomaticRouting _router;
        std::vector<ZemBaseUnknown_var> _routes;
        std::vector<std::shared_ptr<const RoutePath>> _paths;
        std::vector<int> _withoutPath;
        int _vacantCount = 0;
        /// Each place has a slot, which it keeps while it is given other paths and which its route takes along when the
        /// places are renumbered, so that the index of ends is left as it is.
        std::vector<int> _slots;
        std::vector<int> _placesOfSlots; ///< For each slot, from 0, its place, or 0 for none.
        /// The two ends of the route of each slot, numbered twice the slot and one more.
        RouteEnds _ends;
    };

    static constexpr double kLongestReach = 0.5;

    /// Drops every route, and makes room for `count`.
    void Clear(int count);

    /// Gives the route at `place` its path, in view coordinates; the next place takes a new route. A null route leaves
    /// the place to none, with an empty path.
    void SetPath(int place, const ZemBaseUnknown_var& route, std::shared_ptr<const RoutePath> path);

    /// Gives each place the route and the path that the place `previous[place - 1]` had, or none, with an empty path,
    /// for 0, for a place that it did not have and for a place named before; there are then as many places as
    /// `previous` has numbers. The router takes the paths over as they are, without their being read again.
    void Renumber(const std::vector<int>& previous);

    /// The same for the places of the windows, as many as `previous` has numbers, among themselves: the one at
    /// position `i` among them takes what the place `previous[i]` had, one of them, or none for 0, and the others keep
    /// theirs, those between the windows too. Nothing changes for windows beyond the places there are.
    void Renumber(const RefWindows& windows, const std::vector<int>& previous);

    /// Appends, in rising order, the places of those whose box overlaps `area`, and some more.
    void ListNear(const ZemMathBox2D& area, std::vector<int>& places);

    /// The routes as they are now.
    std::shared_ptr<const Paths> Share() const { return _paths; }

private:
    static Cell CellOf(const ZemMathPoint2D& point);

    /// Those that nobody else keeps, to be changed.
    Paths& Own();

    std::shared_ptr<Paths> _paths = std::make_shared<Paths>();
};
