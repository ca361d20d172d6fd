/*
 * Places two boxes from one reference, routes from the right port of the first to the left port of
 * the second, moves the second and prints the points of the route.
 */
#include <ZemHostPorts.h>
#include <ZemHostRoutes.h>
#include <ZemHostSymbols.h>
#include <ZemHostViews.h>

#include <cstdio>

int main()
{
    using namespace ZemHost;
    const auto document = CreateDocument();
    const auto view = CreateView(document);

    const auto box = CreateBoxReference(document, 20, 10);
    AddPort(box, {-10, 0}, {-1, 0});
    AddPort(box, {10, 0}, {1, 0});
    const auto source = PlaceSymbol(view, box, {0, 0});
    const auto target = PlaceSymbol(view, box, {100, 0});

    // Ports count from 1 in the order they were added: 2 is the right one, 1 the left.
    const auto route = BuildRoute(view, PortsOf(source)[2], PortsOf(target)[1]);
    target->SetPosition({100, 40}); // The route follows.
    for (const auto& [x, y] : PointsOf(route)) std::printf("(%g, %g) ", x, y);
}
