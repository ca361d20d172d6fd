#pragma once

#include "ZemHostShapes.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemOrvViewPositioningServices.h"
#include "support/EventLog.h"
#include "support/Ports.h"

/// The placement with these images of the X axis, the Y axis and the origin.
inline ZemMathTransformation2D Frame(Vector xAxis, Vector yAxis, Vector origin)
{
    return {{xAxis, yAxis}, origin};
}

inline ZemIOrvSymbol_var PlaceTwoPortBox(const Sheet& sheet, Point position)
{
    return TwoPortSymbol{sheet, position}.symbol;
}

inline ZemIOrvPort_var LeftPort(const ZemIOrvSymbol_var& symbol)
{
    return symbol->GetPorts()[1];
}

inline ZemIOrvPort_var RightPort(const ZemIOrvSymbol_var& symbol)
{
    return symbol->GetPorts()[2];
}

inline Point PositionOf(const ZemIOrvSymbol_var& symbol)
{
    Point position;
    EXPECT_EQ(symbol->GetPosition(position), S_OK);
    return position;
}

inline Point PointInView(const ZemBaseUnknown_var& object)
{
    Point position;
    EXPECT_EQ(ZemOrvViewPositioningServices::RetrievePositionInView(object, position), S_OK);
    return position;
}

/// Four corners, which start far away so that one that is not written shows.
struct Corners : Points {
    static constexpr Point kUnwritten{77, 77};
    Corners() : Points{kUnwritten, kUnwritten, kUnwritten, kUnwritten} {}
};

inline Points BoxOf(const ZemIOrvSymbol_var& symbol)
{
    Corners box;
    symbol->GetBoundingBox(box[1], box[2], box[3], box[4]);
    return box;
}

/// xMin, xMax, yMin and yMax.
using Limits = std::array<double, 4>;

template <class Handle, class... Options>
Limits LimitsOf(const Handle& object, Options... options)
{
    Limits limits{};
    object->GetBoundingBoxLimits(limits[0], limits[1], limits[2], limits[3], options...);
    return limits;
}

inline ZemIOrvRepresentationAccess_var MainOf(const ZemIOrvRepresentationSetAccess_var& component)
{
    return component->GetRepresentation();
}

inline ZemBaseUnknown_var FirstShapeOf(const ZemIOrvSymbol_var& symbol)
{
    Objects shapes;
    symbol->GetGeometries(shapes);
    return shapes.First();
}
