#pragma once

// Ways to look at a drawing.

#include "ZemHostDrawing.h"
#include "ZemHostShapes.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIVisProperties.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"

using ZemHost::Drawing;

inline constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

/// A polyline, a flattened arc or the corner of a text, as it ends up in the picture.
struct Stroke {
    Points points;
    std::uint32_t rgb;
    unsigned thickness;
    unsigned lineType;
    std::string text;

    bool operator==(const Stroke&) const = default;
};
using Strokes = ZemList<Stroke>;
std::ostream& operator<<(std::ostream& out, const Strokes& strokes);

inline ZemMathBox2D BoxOf(const Stroke& stroke)
{
    return ZemMathBox2D::Around(stroke.points);
}

/// What the drawing shows of `object` and all below it.
Strokes StrokesOf(Drawing& drawing, const ZemBaseUnknown_var& object);
Strokes StrokesOf(Drawing&& drawing, const ZemBaseUnknown_var& object);

/// The first rep of `object` in the drawing.
std::shared_ptr<Zem2DBagRep> RepOf(Drawing& drawing, const ZemBaseUnknown_var& object);

/// All reps of a tree, fathers first.
std::vector<ZemRepPtr> Flatten(const ZemRepPtr& top);

/// The tree down to that depth: a bag as the late type of its object, if it has one, and its children in brackets; a
/// leaf as its primitives in braces.
std::string Outline(const ZemRepPtr& rep, int depth = 99);

/// The primitives of the first child of a bag.
const std::vector<Zem2DCustomRep::Item>& ItemsOf(const std::shared_ptr<Zem2DBagRep>& bag);

/// The picked object; null when there is none.
ZemBaseUnknown_var PickAt(Drawing& drawing, Point point);

void SetColor(const ZemIVisProperties_var& object, std::uint32_t rgb);
ZemBaseUnknown_var AddLabel(const Sheet& sheet, const ZemBaseUnknown_var& holder, const char* text, Point center);

/// A 4 x 4 box in the middle of the route.
ZemIOrvSymbolOnRoute_var AddSymbolOnRoute(const Sheet& sheet, const ZemBaseUnknown_var& route);
