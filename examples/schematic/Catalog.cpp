/*
 * Builds the symbol references that the diagram places. The constructor creates the shapes in the
 * given document and hands them, with the size of a box, to a helper that makes the reference and
 * adds four ports. Shapes and ports are both laid out about the origin, so the box size has to
 * agree with the outline drawn. The flow arrow is built without that helper and gets no ports.
 */
#include "Catalog.h"

#include "ZemHostPorts.h"
#include "ZemHostShapes.h"
#include "ZemHostSymbols.h"
#include "ZemIOrvStretchableComponent.h"

using namespace ZemHost;

namespace {

/// A reference made of `shapes`, with a port in the middle of each side of a box of that size about its origin.
ZemBaseUnknown_var Define(const ZemIContainer_var& document, double width, double height,
                          const ZemListValZemBaseUnknown_var& shapes)
{
    const ZemBaseUnknown_var reference = CreateSymbolReference(document);
    for (const ZemBaseUnknown_var& shape : shapes) AddShape(reference, shape);
    // The order must stay that of `Side`, whose values serve as positions in the list of ports.
    // For a box of 24 by 36, Left is at (-12, 0) and Top at (0, 18).
    for (const ZemMathVector2D outwards : {ZemMathVector2D{-1, 0}, {1, 0}, {0, 1}, {0, -1}})
        AddPort(reference, {outwards.x * width / 2, outwards.y * height / 2}, outwards);
    return reference;
}

} // namespace

Catalog::Catalog(const ZemIContainer_var& document)
{
    const auto polyline = [&](const ZemListValZemMathPoint2D& points) { return CreatePolyline(document, points); };
    const auto circle = [&](double radius) { return CreateArc(document, {0, 0}, radius); };
    // Returns the shape it was given, so that the call can stand inside a list of shapes.
    const auto stretchable = [](const ZemIOrvStretchableComponent_var& shape) {
        shape->SetStretchDirection(OrvStretchDirection::Both);
        return shape;
    };

    // Only the rectangle is made stretchable. It is 28 high, and the caps add 4 at each end, which
    // gives the 36 passed for the ports.
    vessel = Define(document, 24, 36,
                    {stretchable(CreateRectangle(document, {0, 0}, 24, 28)),
                     polyline({{-12, 14}, {-9, 17}, {0, 18}, {9, 17}, {12, 14}}),
                     polyline({{-12, -14}, {-9, -17}, {0, -18}, {9, -17}, {12, -14}})});
    reactor = Define(document, 28, 36,
                     {polyline({{-14, 18}, {14, 18}, {14, -12}, {0, -18}, {-14, -12}, {-14, 18}}),
                      polyline({{0, 18}, {0, -7}, {-7, -4}, {-7, -10}, {7, -4}, {7, -10}, {0, -7}})});
    pump = Define(document, 14, 14, {circle(7), polyline({{0, 7}, {7, 0}, {0, -7}})});
    // With a height of 0, Top and Bottom both lie at the origin, where the diagonals cross,
    // although the outline reaches 3.5 up and down.
    valve = Define(document, 12, 0, {polyline({{-6, -3.5}, {6, 3.5}, {6, -3.5}, {-6, 3.5}, {-6, -3.5}})});
    filter = Define(document, 14, 18, {CreateRectangle(document, {0, 0}, 14, 18), polyline({{-7, -9}, {7, 9}})});
    exchanger =
        Define(document, 18, 18, {circle(9), polyline({{0, 9}, {0, 5}, {-5, 2.5}, {5, -2.5}, {0, -5}, {0, -9}})});
    instrument = Define(document, 14, 14, {circle(7)});
    terminal = Define(document, 30, 8, {polyline({{-15, -4}, {11, -4}, {15, 0}, {11, 4}, {-15, 4}, {-15, -4}})});

    // The tip lies 2 from the origin, so an arrow set back by 2 from the end of a route touches
    // that end.
    flowArrow = CreateSymbolReference(document);
    AddShape(flowArrow, polyline({{-2, 1.6}, {2, 0}, {-2, -1.6}, {-2, 1.6}}));
}
