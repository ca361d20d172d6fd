#pragma once

#include "ZemOrvAutomaticRouting.h"
#include "support/Geometry.h"

#include <vector>

using Router = ZemOrvAutomaticRouting;

/// A point with the direction in which a route leaves it, or a handle.
struct Ray {
    Point point;
    Vector direction;
};

/// The counter-clockwise outline of a rectangle.
inline Points Box(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

inline Points Reversed(Points points)
{
    std::ranges::reverse(points);
    return points;
}

struct Routed {
    int route = 0;
    int status = 0;
    Points points;
    HRESULT inputs = S_OK; ///< What the router answered to the input parameters.
};

inline Routed Compute(Router& router)
{
    Routed routed;
    EXPECT_EQ(router.AutoComputeRoute(routed.route, routed.status), S_OK);
    EXPECT_EQ(routed.route > 0, routed.status == Router::Computed);
    EXPECT_EQ(router.AutoGetRoute(routed.route, 0, routed.points), routed.route > 0 ? S_OK : E_FAIL);
    return routed;
}

/// All the inputs of one computation.
struct Scene {
    Ray start;
    Ray end;
    std::vector<Points> boxes{};
    std::vector<Ray> handles{};
    std::vector<Points> refRoutes{};
    std::vector<HRESULT (Router::*)()> modes{};
    double clearance = 2;
    double width = 1;
    double boxClearance = 1;
    double grid = 0;
    int traceLevel = 0;

    HRESULT SetInputs(Router& router) const
    {
        Points handlePoints;
        ZemListValZemMathVector2D handleDirs;
        for (const Ray& handle : handles) {
            handlePoints.Append(handle.point);
            handleDirs.Append(handle.direction);
        }
        return router.AutoSetInputParameters(start.point, start.direction, end.point, end.direction, handlePoints,
                                             handleDirs, clearance, clearance, width);
    }

    /// Gives `router` the scene, and answers what it answered to the input parameters.
    HRESULT GiveTo(Router& router) const
    {
        router.AutoSetDebugTraces(traceLevel);
        for (const auto mode : modes) (router.*mode)();
        router.AutoSetGrid(grid);
        const HRESULT result = SetInputs(router);
        for (const Points& route : refRoutes) router.AutoSetRefRoute(route, 1, route.Size());
        for (const Points& box : boxes) router.AutoSetBoundingBox(Router::OuterLoop, box, boxClearance);
        return result;
    }

    /// Starting from a copy of `base`, which may hold routes to avoid already.
    Router MakeRouter(HRESULT* inputs = nullptr, const Router& base = {}) const
    {
        Router router = base;
        const HRESULT result = GiveTo(router);
        if (inputs) *inputs = result;
        return router;
    }

    Routed Route() const
    {
        HRESULT inputs = S_OK;
        Router router = MakeRouter(&inputs);
        Routed routed = Compute(router);
        routed.inputs = inputs;
        return routed;
    }
};

inline constexpr auto kParallel = &Router::AutoSetParallelRoutes;
inline constexpr auto kComplete = &Router::AutoSetCompleteMode;
inline constexpr auto kImplicit = &Router::AutoSetImplicitMode;
inline constexpr auto kFullySelected = &Router::AutoSetFullySelectedMode;
