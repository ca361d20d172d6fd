#pragma once

#include "Sheet.h"
#include "geometry/BoxIndex.h"

namespace edition {

/// Some of the routes of a sheet, found by their boxes as they were when the index was made.
class RouteIndex {
public:
    template <class Filter>
    RouteIndex(const Sheet& sheet, Filter accepts) : _sheet{sheet}
    {
        for (const int id : sheet.elements.Numbers()) {
            if (!sheet.IsRoute(id) || !accepts(id)) continue;
            _routes.push_back(id);
            _boxes.Add(id, sheet.Element(id)._EditElementBox);
        }
    }

    static RouteIndex OfUpdatedRoutes(const Sheet& sheet)
    {
        return {sheet, [&](int route) { return sheet.IsUpdated(route); }};
    }

    /// In rising order, like the answer of `Near`.
    const std::vector<int>& Routes() const { return _routes; }

    /// The routes whose box overlaps `box` or is less than the length tolerance away.
    std::vector<int> Near(const Box& box)
    {
        std::vector<int> found = _boxes.Overlapping(box.Grown(2 * _EditLengthTolerance));
        std::erase_if(found, [&](int route) {
            return !AreWithin(_sheet.Element(route)._EditElementBox, box, _EditLengthTolerance);
        });
        return found;
    }

    /// The routes near this one that have a higher Id, so that each pair comes up once.
    std::vector<int> PartnersOf(int route)
    {
        std::vector<int> found = Near(_sheet.Element(route)._EditElementBox);
        found.erase(found.begin(), std::ranges::upper_bound(found, route));
        return found;
    }

private:
    const Sheet& _sheet;
    std::vector<int> _routes;
    geometry::BoxIndex _boxes;
};

} // namespace edition
