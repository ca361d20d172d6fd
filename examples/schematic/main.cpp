// Routes the connectors of a small circuit around its symbols and prints them.

#include "ZemOrvAutomaticRouting.h"

#include <iostream>
#include <vector>

namespace {

using Polyline = ZemListValZemMathPoint2D;

struct Port {
    ZemMathPoint2D position;
    ZemMathVector2D direction;
};

struct Connector {
    const char* name;
    Port from;
    Port to;
};

Polyline Rectangle(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

/// Empty when there is no way.
Polyline Route(const Connector& connector, const std::vector<Polyline>& symbols, const std::vector<Polyline>& routes)
{
    constexpr double kEndClearance = 2;
    constexpr double kWidth = 1;
    constexpr double kSymbolClearance = 1;

    ZemOrvAutomaticRouting router;
    router.AutoSetInputParameters(connector.from.position, connector.from.direction, connector.to.position,
                                  connector.to.direction, {}, {}, kEndClearance, kEndClearance, kWidth);
    for (const Polyline& route : routes) router.AutoSetRefRoute(route, 1, route.Size());
    for (const Polyline& symbol : symbols)
        router.AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop, symbol, kSymbolClearance);

    int route = 0;
    int error = 0;
    router.AutoComputeRoute(route, error);
    Polyline points;
    router.AutoGetRoute(route, 0, points);
    return points;
}

} // namespace

int main()
{
    const std::vector symbols{Rectangle(0, 0, 20, 20), Rectangle(50, -10, 70, 30), Rectangle(100, 0, 120, 20)};
    const Connector connectors[] = {
        {"pump to filter", {{20, 15}, {1, 0}}, {{50, 25}, {-1, 0}}},
        {"filter to tank", {{70, 25}, {1, 0}}, {{100, 15}, {-1, 0}}},
        {"bypass", {{20, 5}, {1, 0}}, {{100, 5}, {-1, 0}}},
        {"return", {{120, 10}, {1, 0}}, {{0, 10}, {-1, 0}}},
    };

    std::vector<Polyline> routes;
    for (const Connector& connector : connectors) {
        routes.push_back(Route(connector, symbols, routes));
        if (routes.back().IsEmpty()) {
            std::cerr << "No route for " << connector.name << '\n';
            return 1;
        }
        std::cout << connector.name << ':';
        for (const ZemMathPoint2D& point : routes.back()) std::cout << " (" << point.x << ", " << point.y << ')';
        std::cout << '\n';
    }
}
