/*
 * Turns a drawing into plain values that tests can compare: lists of strokes, a text outline of
 * the rep tree, single reps and picked objects. StrokesOf draws the whole tree on a canvas that
 * keeps just the strokes lying under one object. RepOf searches the level-by-level list made by
 * Flatten, while Outline descends the same tree recursively. The remaining helpers recolour or
 * extend the scene under test.
 */
#include "drawing/Scene.h"

#include "ZemCanvas.h"
#include "ZemIOrvSymbolOnRouteFactory.h"

namespace {

class Recorder final : public ZemCanvas {
public:
    explicit Recorder(ZemBaseUnknown_var object) : _object{std::move(object)} {}

    Strokes strokes;

private:
    void DrawPolyline(const Points& points, const Pen& pen) override { Record(points, "", pen); }
    void DrawText(const Zem2DGeometricTextGP& text, const Pen& pen) override
    {
        // A text is kept as one point, its position carried through the pen's frame.
        Record({pen.frame * text.position.Widened()}, text.text, pen);
    }

    void Record(const Points& points, const std::string& text, const Pen& pen)
    {
        // Climbs from the drawn rep through its parents until one carries the object; if the chain
        // ends without a match, the stroke is dropped.
        const ZemRep* rep = &pen.rep;
        while (rep && rep->GetIdentificator().GetId() != _object) rep = rep->GetParent();
        const ZemGraphicAttributeSet& look = pen.attributes;
        // The shift drops the lowest byte of the colour: 0xFF0000FF is kept as 0xFF0000, which
        // equals kRed.
        if (rep) strokes.Append({points, look.color >> 8, look.GetThickness(), look.GetLineType(), text});
    }

    ZemBaseUnknown_var _object;
};

} // namespace

std::ostream& operator<<(std::ostream& out, const Strokes& strokes)
{
    for (const auto& [points, rgb, thickness, lineType, text] : strokes)
        out << "\n" << text << points << " #" << std::hex << rgb << std::dec << " " << thickness << "/" << lineType;
    return out;
}

Strokes StrokesOf(Drawing& drawing, const ZemBaseUnknown_var& object)
{
    Recorder recorder{object};
    recorder.Draw(*drawing.GetRep());
    return recorder.strokes;
}

Strokes StrokesOf(Drawing&& drawing, const ZemBaseUnknown_var& object)
{
    // Inside the function the parameter is an lvalue, so this calls the other overload and not
    // itself.
    return StrokesOf(drawing, object);
}

std::vector<ZemRepPtr> Flatten(const ZemRepPtr& top)
{
    std::vector reps{top};
    // The list grows while it is walked, so it must be indexed: an insertion can invalidate
    // iterators. Children land behind all reps found so far, which leaves a rep of the deepest
    // level at the back.
    for (std::size_t index = 0; index < reps.size(); ++index)
        if (const auto bag = std::dynamic_pointer_cast<Zem2DBagRep>(reps[index]))
            reps.insert(reps.end(), bag->GetChildren().begin(), bag->GetChildren().end());
    return reps;
}

std::shared_ptr<Zem2DBagRep> RepOf(Drawing& drawing, const ZemBaseUnknown_var& object)
{
    // The first match ends the search even if it is no bag, and then the result is null.
    for (const ZemRepPtr& rep : Flatten(drawing.GetRep()))
        if (rep->GetIdentificator().GetId() == object) return std::dynamic_pointer_cast<Zem2DBagRep>(rep);
    throw std::runtime_error{"the object is not drawn"};
}

std::string Outline(const ZemRepPtr& rep, int depth)
{
    std::string contents;
    const auto add = [&contents](const std::string& word) { contents += (contents.empty() ? "" : " ") + word; };

    if (const auto leaf = std::dynamic_pointer_cast<Zem2DCustomRep>(rep)) {
        // The words must keep the order of the alternatives of the primitive, since index()
        // selects them.
        for (const Zem2DCustomRep::Item& item : leaf->GetItems())
            add(std::array{"line", "arc", "marker", "symbol", "text"}[item.primitive.index()]);
        return "{" + contents + "}";
    }
    const ZemBaseUnknown_var object = rep->GetIdentificator().GetId();
    const std::string name = object ? object->IsA() : "";
    // Only a bag with an object stops at the depth limit. A nameless bag uses up a level but is
    // still opened, and leaves are written out at any depth.
    if (object && depth <= 0) return name;
    for (const ZemRepPtr& child : dynamic_cast<Zem2DBagRep&>(*rep).GetChildren()) add(Outline(child, depth - 1));
    return name + "[" + contents + "]";
}

const std::vector<Zem2DCustomRep::Item>& ItemsOf(const std::shared_ptr<Zem2DBagRep>& bag)
{
    // The reference points into the rep, so the drawing has to outlive its use. An empty bag or a
    // first child of another kind throws.
    return dynamic_cast<const Zem2DCustomRep&>(*bag->GetChildren().at(0)).GetItems();
}

ZemBaseUnknown_var PickAt(Drawing& drawing, Point point)
{
    const Objects picked = drawing.Pick(point).GetElements();
    // The picked elements run from the view inwards, so the last is the innermost.
    return picked.IsEmpty() ? nullptr : picked.Last();
}

void SetColor(const ZemIVisProperties_var& object, std::uint32_t rgb)
{
    // Places the colour above a low byte of 0xFF, so kRed becomes 0xFF0000FF; Record shifts it
    // back.
    EXPECT_EQ(object->SetPropertiesAtt({.color = rgb << 8 | 0xFF}, ZemVisPropertyType::Color, ZemVisGeomType::Line),
              S_OK);
}

ZemBaseUnknown_var AddLabel(const Sheet& sheet, const ZemBaseUnknown_var& holder, const char* text, Point center)
{
    const ZemBaseUnknown_var label = ZemHost::CreateText(sheet.document, text, center, 3);
    EXPECT_EQ(ZemHost::AddText(holder, label), S_OK);
    return label;
}

ZemIOrvSymbolOnRoute_var AddSymbolOnRoute(const Sheet& sheet, const ZemBaseUnknown_var& route)
{
    const ZemIOrvSymbolOnRouteFactory_var factory = route;
    return factory->CreateSymbolOnRouteFromSymbol(ZemHost::CreateBoxReference(sheet.document, 4, 4), 0, 0,
                                                  OrvPositionMode::MiddleSegment, OrvSegmentAnchor::Middle, 0);
}
