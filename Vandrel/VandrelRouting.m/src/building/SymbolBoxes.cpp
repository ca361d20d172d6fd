#include "building/SymbolBoxes.h"

#include "ZemOrvAutomaticRouting.h"
#include "building/ViewContext.h"

/// The router that holds the obstacles, as the boxes were when it was last brought up to date.
struct SymbolBoxes::PreparedObstacles {
    double clearance = 0;
    double width = 0;
    std::vector<std::shared_ptr<const SymbolBounds>> sources; ///< The boxes it was made from, kept alive.
    std::shared_ptr<ZemOrvAutomaticRouting> router;           ///< Handed out as constant, so changed only while alone.

    void Build(const std::vector<std::shared_ptr<const SymbolBounds>>& boxes, double boxClearance, double routeWidth)
    {
        clearance = boxClearance;
        width = routeWidth;
        sources = boxes;
        router = std::make_shared<ZemOrvAutomaticRouting>();
        router->AutoSetInputParameters({}, {}, {}, {}, {}, {}, 0, 0, width);
        for (const auto& box : boxes)
            router->AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop, box->box.Outline(), clearance);
        router->AutoIndexInputs();
    }
};

std::shared_ptr<const ZemOrvAutomaticRouting> SymbolBoxes::Obstacles(double clearance, double width) const
{
    if (!_obstacles) _obstacles = std::make_shared<PreparedObstacles>();
    PreparedObstacles& prepared = *_obstacles;
    if (!prepared.router || prepared.clearance != clearance || prepared.width != width ||
        prepared.sources.size() != _boxes.size()) {
        prepared.Build(_boxes, clearance, width);
        return prepared.router;
    }
    // A box that has changed is a new object: those are replaced, never changed.
    std::vector<int> changed;
    for (std::size_t position = 0; position < _boxes.size(); ++position)
        if (prepared.sources[position] != _boxes[position]) changed.push_back(static_cast<int>(position) + 1);
    if (changed.empty()) return prepared.router;
    // Past a share of them, widening all again costs less than changing those one by one in the shared copy.
    constexpr std::size_t kShareOfChanges = 4;
    if (changed.size() * kShareOfChanges > _boxes.size()) {
        prepared.Build(_boxes, clearance, width);
        return prepared.router;
    }
    if (prepared.router.use_count() > 1) prepared.router = std::make_shared<ZemOrvAutomaticRouting>(*prepared.router);
    for (const int place : changed) {
        if (FAILED(prepared.router->AutoReplaceSharedBox(place, _boxes[place - 1]->box.Outline(), clearance))) {
            prepared.Build(_boxes, clearance, width);
            break;
        }
        prepared.sources[place - 1] = _boxes[place - 1];
    }
    return prepared.router;
}
