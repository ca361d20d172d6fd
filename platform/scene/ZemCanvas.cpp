/*
 * Walks the tree from the top down, handing each level a copy of its context, so what one child
 * inherits never leaks into its siblings. Bags add their matrix to the frame; leaves have their
 * primitives turned into strokes in their own frame. `Trace` then brings each stroke into the
 * frame of the whole tree and passes it to the derived class, while texts go there directly with
 * their pen.
 */
#include "ZemCanvas.h"

namespace {

constexpr int kChordsPerArc = 32;
constexpr float kMarkerSize = 1;
constexpr double kDotShare = 0.25; ///< The diameter of a dot, as a share of the size of its sign.

/// The sign as one stroke within the square from (-1, -1) to (1, 1); a cross for a type that has no other.
const ZemListValZemMathPoint2D& OutlineOf(ZemSymbolType type)
{
    static const ZemListValZemMathPoint2D cross{{-1, -1}, {1, 1}, {0, 0}, {-1, 1}, {1, -1}};
    static const ZemList<ZemListValZemMathPoint2D> outlines{
        {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, // square
        {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}},    // diamond
        {{-1, -1}, {1, 0}, {-1, 1}, {-1, -1}},          // triangles: right, left, up, down
        {{1, -1}, {-1, 0}, {1, 1}, {1, -1}},
        {{-1, -1}, {0, 1}, {1, -1}, {-1, -1}},
        {{-1, 1}, {0, -1}, {1, 1}, {-1, 1}},
        {{-1, -1}, {0, 0}, {-1, 1}}, // arrow heads: right, left, up, down
        {{1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, -1}},
        {{-1, 1}, {0, 0}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0}, {0, -1}, {0, 1}},     // plus
        {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}, // bow tie
    };
    // Lists count from 1, so `FirstOutline` gets position 1. The rows above must therefore keep
    // the order of the enumerators; a type before the first or past the last falls back to the
    // cross.
    const int position = static_cast<int>(type) - static_cast<int>(ZemSymbolType::FirstOutline) + 1;
    return outlines.HasPosition(position) ? outlines[position] : cross;
}

} // namespace

/// What the reps above a primitive mean for it. Each attribute comes from the set of the rep that imposes it.
struct ZemCanvas::Context {
    ZemMathTransformation2D frame;
    const ZemGraphicAttributeSet* ownColor = nullptr;
    const ZemGraphicAttributeSet* color = nullptr;
    const ZemGraphicAttributeSet* thickness = nullptr;
    const ZemGraphicAttributeSet* lineType = nullptr;

    void Enter(const ZemRep& rep)
    {
        const auto inherit = [&rep](const ZemGraphicAttributeSet*& source, ZemInheritanceMode mode) {
            // The first rep to impose an attribute wins, and the walk starts at the top, so the
            // outermost one decides.
            if (!source && (rep.GetInheritanceMode() & mode)) source = &rep.GetGraphicAttributeSet();
        };
        // An own color reaches down only as far as the next rep with an identifier. It is dropped
        // before the lines below, so that this rep may still impose one of its own.
        if (ownColor && rep.GetIdentificator().GetId()) ownColor = nullptr;
        // This must come before `color` is inherited: a rep with both modes then sets both, its
        // own color for what has no identifier and the general one for what lies beyond.
        if (!color) inherit(ownColor, ZemInheritOwnColor);
        inherit(color, ZemInheritColor);
        inherit(thickness, ZemInheritThickness);
        inherit(lineType, ZemInheritLineType);
    }

    ZemGraphicAttributeSet Impose(ZemGraphicAttributeSet attributes) const
    {
        if (const ZemGraphicAttributeSet* source = ownColor ? ownColor : color) {
            attributes.color = source->color;
            attributes.SetColorIndex(source->GetColorIndex());
        }
        if (thickness) attributes.SetThickness(thickness->GetThickness());
        if (lineType) attributes.SetLineType(lineType->GetLineType());
        return attributes;
    }
};

void ZemCanvas::Draw(const ZemRep& top)
{
    Draw(top, Context{});
}

void ZemCanvas::Draw(const ZemRep& rep, Context context)
{
    context.Enter(rep);
    if (const auto* bag = dynamic_cast<const Zem2DBagRep*>(&rep)) {
        // The matrix of the bag goes on the right, so a point is moved by the innermost bag first.
        context.frame = context.frame * bag->GetMatrix().Widened();
        if (bag->GetGraphicAttributeSet().StandsBack() || !IsFinite(context.frame)) return;
        for (const ZemRepPtr& child : bag->GetChildren()) Draw(*child, context);
    } else if (const auto* leaf = dynamic_cast<const Zem2DCustomRep*>(&rep)) {
        if (const ZemMathBox2D room = leaf->GetBoundingElement().Widened(); !room.IsEmpty())
            LeaveRoom(room, context.frame);
        for (const auto& [primitive, attributes] : leaf->GetItems()) {
            const Pen pen{*leaf, context.frame, context.Impose(attributes)};
            std::visit([&](const auto& shape) { Draw(shape, pen); }, primitive);
        }
    }
}

void ZemCanvas::Draw(const Zem2DLineGP& line, const Pen& pen)
{
    ZemListValZemMathPoint2D stroke;
    for (const ZemMathPoint2Df& point : line.points) {
        stroke.Append(point.Widened());
        // Each pair becomes a stroke of its own, and the exchange leaves the list empty for the
        // next. With five points, two strokes are drawn and the fifth is left alone in `stroke`,
        // which `Trace` drops.
        if (line.kind == Zem2DLineGP::Segments && stroke.Size() == 2) Trace(std::exchange(stroke, {}), pen);
    }
    Trace(std::move(stroke), pen);
}

void ZemCanvas::Draw(const Zem2DMarkerGP& marker, const Pen& pen)
{
    Draw(Zem2DSymbolGP{marker.position, kMarkerSize, marker.type}, pen);
}

void ZemCanvas::Draw(const Zem2DSymbolGP& symbol, const Pen& pen)
{
    const ZemMathPoint2D center = symbol.position.Widened();
    const double halfSize = symbol.size / 2;
    // A size of 8 gives a half size of 4 and a radius of 1: the diameter of 2 is a quarter of the
    // size.
    if (symbol.type == ZemSymbolType::Dot) return DrawArc({center, kDotShare * halfSize, 0, 2 * ZemPI}, pen);

    ZemListValZemMathPoint2D outline = OutlineOf(symbol.type);
    for (ZemMathPoint2D& point : outline) point = center + point * halfSize;
    Trace(std::move(outline), pen);
}

void ZemCanvas::DrawArc(const Zem2DArcCircleGP& arc, const Pen& pen)
{
    ZemListValZemMathPoint2D chords;
    // Both ends count, so 32 chords take 33 points. They are computed before the frame is applied,
    // so an uneven scale correctly makes an ellipse of a circle.
    for (int index = 0; index <= kChordsPerArc; ++index) {
        const double angle = std::lerp(arc.startAngle, arc.endAngle, static_cast<double>(index) / kChordsPerArc);
        chords.Append(arc.center.Widened() + ZemMathVector2D{std::cos(angle), std::sin(angle)} * arc.radius);
    }
    Trace(std::move(chords), pen);
}

void ZemCanvas::Trace(ZemListValZemMathPoint2D points, const Pen& pen)
{
    for (ZemMathPoint2D& point : points) {
        point = pen.frame * point;
        // One point that is not finite discards the whole stroke, since leaving out just that
        // point would join its neighbours by a line that is not in the drawing.
        if (!IsFinite(point)) return;
    }
    if (points.Size() >= 2) DrawPolyline(points, pen);
}
