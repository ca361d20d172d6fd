/*
 * Answers two questions by walking the tree as a canvas that paints nothing. Measuring gathers
 * strokes, text boxes and the bounding elements of leaves into one box; picking finds the nearest
 * place on each stroke or text and keeps the best rep so far.
 */
#include "ZemCanvas.h"

namespace {

class Measurer final : public ZemCanvas {
public:
    ZemMathBox2D extent;

private:
    void DrawPolyline(const ZemListValZemMathPoint2D& points, const Pen&) override
    {
        extent.Include(ZemMathBox2D::Around(points));
    }

    void DrawText(const Zem2DGeometricTextGP& text, const Pen& pen) override { LeaveRoom(text.GetBox(), pen.frame); }

    void LeaveRoom(const ZemMathBox2D& box, const ZemMathTransformation2D& frame) override
    {
        // A turned box may reach furthest at any corner, so all four are mapped. Turned by 90
        // degrees, the box from (0, 0) to (2, 1) spans -1 to 0 in x and 0 to 2 in y.
        for (const double x : {box.low.x, box.high.x})
            for (const double y : {box.low.y, box.high.y})
                if (const ZemMathPoint2D corner = frame * ZemMathPoint2D{x, y}; IsFinite(corner))
                    extent.Include(corner);
    }
};

class Picker final : public ZemCanvas {
public:
    Picker(const ZemMathPoint2D& point, double tolerance) : _point{point}, _tolerance{tolerance} {}

    ZemPickPath GetPath() const { return _best ? ZemPickPath{*_best} : ZemPickPath{}; }

private:
    void DrawPolyline(const ZemListValZemMathPoint2D& points, const Pen& pen) override
    {
        for (int end = 2; end <= points.Size(); ++end) {
            const ZemMathVector2D segment = points[end] - points[end - 1];
            const double share = Dot(_point - points[end - 1], segment) / segment.SquareNorm();
            // Beyond an end, the end itself is nearest: from (0, 0) to (10, 0), the point (12, 3)
            // has share 1.2, cut to 1. Two equal points give 0 / 0, which is not greater than 0
            // and so picks the first.
            Consider(points[end - 1] + segment * (share > 0 ? std::min(share, 1.0) : 0), pen);
        }
    }

    void DrawText(const Zem2DGeometricTextGP& text, const Pen& pen) override
    {
        const ZemMathBox2D box = text.GetBox();
        const ZemMathPoint2D local = pen.frame.Inverse() * _point;
        // `std::clamp` needs a low bound that does not exceed the high one.
        if (box.IsEmpty()) return;
        Consider(pen.frame * ZemMathPoint2D{std::clamp(local.x, box.low.x, box.high.x),
                                            std::clamp(local.y, box.low.y, box.high.y)},
                 pen);
    }

    void Consider(const ZemMathPoint2D& nearest, const Pen& pen)
    {
        // The distance is negated so that the greater pair is the better: priority 2 at distance 3
        // beats priority 1 at distance 0.
        const std::pair rank{pen.attributes.GetPriority(), -nearest.DistanceTo(_point)};
        const bool isHit = -rank.second <= _tolerance && !pen.rep.GetGraphicAttributeSet().StandsBack();
        // Only a strictly lower rank loses, so of equals the one drawn last is kept.
        if (!isHit || (_best && rank < _bestRank)) return;
        _best = &pen.rep;
        _bestRank = rank;
    }

    ZemMathPoint2D _point;
    double _tolerance;
    const ZemRep* _best = nullptr;
    std::pair<unsigned, double> _bestRank;
};

} // namespace

ZemMathBox2D ZemMeasureExtent(const ZemRep& top)
{
    Measurer measurer;
    measurer.Draw(top);
    return measurer.extent;
}

ZemPickPath ZemPickAt(const ZemRep& top, const ZemMathPoint2D& point, double tolerance)
{
    Picker picker{point, tolerance};
    picker.Draw(top);
    return picker.GetPath();
}
