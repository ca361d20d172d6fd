#pragma once

#include "ZemRep.h"

/// Walks a tree of reps and reduces all that is visible to polylines, arcs and texts. Painting, picking and measuring
/// derive from it, so they agree on what is where.
class ZEM_EXPORT ZemCanvas {
public:
    /// Where a primitive comes from and how it looks.
    struct Pen {
        const Zem2DCustomRep& rep;
        ZemMathTransformation2D frame;     ///< From the primitive's frame to that of the whole tree.
        ZemGraphicAttributeSet attributes; ///< With what the reps above impose.
    };

    void Draw(const ZemRep& top);

protected:
    ~ZemCanvas() = default;

    /// The points are finite, and in the frame of the whole tree.
    virtual void DrawPolyline(const ZemListValZemMathPoint2D& points, const Pen& pen) = 0;
    virtual void DrawText(const Zem2DGeometricTextGP& text, const Pen& pen) = 0;

    /// Draws its chords.
    virtual void DrawArc(const Zem2DArcCircleGP& arc, const Pen& pen);

    /// Is told the bounding element of each leaf that has one.
    virtual void LeaveRoom(const ZemMathBox2D&, const ZemMathTransformation2D&) {}

private:
    struct Context;

    void Draw(const ZemRep& rep, Context context);
    void Draw(const Zem2DLineGP& line, const Pen& pen);
    void Draw(const Zem2DArcCircleGP& arc, const Pen& pen) { DrawArc(arc, pen); }
    void Draw(const Zem2DMarkerGP& marker, const Pen& pen);
    void Draw(const Zem2DSymbolGP& symbol, const Pen& pen);
    void Draw(const Zem2DGeometricTextGP& text, const Pen& pen) { DrawText(text, pen); }
    void Trace(ZemListValZemMathPoint2D points, const Pen& pen);
};

/// The box around all that a tree draws; empty when it draws nothing.
ZEM_EXPORT ZemMathBox2D ZemMeasureExtent(const ZemRep& top);

/// The path to what is drawn within `tolerance` of `point`, a text anywhere in its box: of those with the highest
/// priority the nearest, and of equally near ones the topmost. It is empty when there is nothing.
ZEM_EXPORT ZemPickPath ZemPickAt(const ZemRep& top, const ZemMathPoint2D& point, double tolerance);
