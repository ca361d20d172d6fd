// What the library and the drawing ask of rectangles, lines, polylines and arcs.

#include "ZemHostFigure.h"
#include "ZemIOrv2DProperties.h"
#include "ZemIOrv2DShape.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvArcCircleAccess.h"
#include "ZemIOrvArcEllipseAccess.h"
#include "ZemIOrvCompute2DShapeData.h"
#include "ZemIOrvLineAccess.h"
#include "ZemIOrvPolylineAccess.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemOrvGroupableAdapter.h"
#include "ZemRegistration.h"

namespace {

const ZemAttributeName kKind{"kind"};

/// Enough for a full circle to look round.
constexpr int kChordsPerArc = 64;

// Lets a getter fill its output and report S_OK in one expression. Both arguments must have the
// same type, so no silent conversion can slip in.
template <class Value>
HRESULT Answer(const Value& value, Value& result)
{
    result = value;
    return S_OK;
}

/// A circle becomes an ellipse when it is stretched.
bool IsCircular(ZemBaseUnknown* arc)
{
    // The comparison is exact and made in the arc's own frame, so turning the arc by its placement
    // does not change the answer.
    const ZemMathBox2D box = ZemHostFigure{arc}.GetBox();
    return box.Width() == box.Height();
}

} // namespace

class ZemHostShape final : public ZemIOrv2DShape {};

class ZemHostShapeAccess final : public ZemIOrv2DShapeAccess {
public:
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return Answer(ZemHostFigure{this}.GetPlacement(), placement);
    }
    HRESULT SetTransformation(const ZemMathTransformation2D& placement) override
    {
        return ZemHostFigure{this}.SetPlacement(placement);
    }
    // Measured before the placement is applied: a bar of 10 by 2 that is turned upright still has
    // a width of 10.
    HRESULT GetWidth(double& width) override { return Answer(ZemHostFigure{this}.GetBox().Width(), width); }
    HRESULT GetHeight(double& height) override { return Answer(ZemHostFigure{this}.GetBox().Height(), height); }

    ZemBaseUnknown_var GetOwner() override
    {
        const ZemISpecObject_var father = ZemISpecObject_var(this)->GetFather();
        // The owner is two levels up, and only when the father in between is a representation; a
        // shape under any other father gets null.
        return ZemIOrvRepresentationAccess_var{father} ? father->GetFather() : nullptr;
    }
};

// Works on the same stored placement as ZemHostShapeAccess, so a move as a member of a group and a
// move of the shape alone cannot disagree.
class ZemHostShapeGroupable final : public ZemOrvGroupableAdapter {
public:
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return Answer(ZemHostFigure{this}.GetPlacement(), placement);
    }
    HRESULT SetTransformation(const ZemMathTransformation2D& placement) override
    {
        return ZemHostFigure{this}.SetPlacement(placement);
    }
};

class ZemHostShapeProperties final : public ZemIOrv2DProperties {
public:
    HRESULT GetKind(int& kind) override { return Answer(ZemISpecAttrKey{this, kKind}.GetInteger(), kind); }
    HRESULT SetKind(int kind) override { return ZemISpecAttrKey{this, kKind}.SetInteger(kind); }
};

class ZemHostLineAccess final : public ZemIOrvLineAccess {
public:
    HRESULT GetEndPoints(ZemMathPoint2D& start, ZemMathPoint2D& end) override
    {
        // The end points are in the line's own frame; a caller that wants them in the holder's
        // frame has to apply the placement.
        const ZemListValZemMathPoint2D points = ZemHostFigure{this}.GetPoints();
        start = points.First();
        return Answer(points.Last(), end);
    }
};

class ZemHostPolylineAccess final : public ZemIOrvPolylineAccess {
public:
    HRESULT GetPoints(ZemListValZemMathPoint2D& points) override
    {
        return Answer(ZemHostFigure{this}.GetPoints(), points);
    }
};

class ZemHostArcEllipseAccess final : public ZemIOrvArcEllipseAccess {
public:
    HRESULT GetArc(double& radiusX, double& radiusY, double& startAngle, double& endAngle) override
    {
        // The upper corner can stand for the radii because the points are kept centred on the
        // origin, as ZemHostFigure::SetPlacedPoints does: a box from (-5, -3) to (5, 3) gives the
        // radii 5 and 3.
        const ZemMathPoint2D corner = ZemHostFigure{this}.GetBox().high;
        radiusX = corner.x;
        radiusY = corner.y;
        ZemHostFigure{this}.GetAngles(startAngle, endAngle);
        return S_OK;
    }
};

class ZemHostArcCircleAccess final : public ZemIOrvArcCircleAccess {
public:
    HRESULT GetArc(double& radius, double& startAngle, double& endAngle) override
    {
        // Both radii go into the same variable. That loses nothing, since this class is registered
        // only for arcs that pass IsCircular, whose radii are equal.
        return ZemIOrvArcEllipseAccess_var(this)->GetArc(radius, radius, startAngle, endAngle);
    }
};

class ZemHostPolylineOutline final : public ZemIOrvCompute2DShapeData {
public:
    ZemListValZemMathPoint2D ComputeOutline() override { return ZemHostFigure{this}.GetPoints(); }
};

class ZemHostBoxOutline final : public ZemIOrvCompute2DShapeData {
public:
    ZemListValZemMathPoint2D ComputeOutline() override
    {
        const auto [low, high] = ZemHostFigure{this}.GetBox();
        // The first corner is repeated at the end to close the outline, so there are five points
        // for four sides.
        return {low, {high.x, low.y}, high, {low.x, high.y}, low};
    }
};

class ZemHostArcOutline final : public ZemIOrvCompute2DShapeData {
public:
    ZemListValZemMathPoint2D ComputeOutline() override
    {
        double radiusX = 0, radiusY = 0, start = 0, end = 0;
        ZemIOrvArcEllipseAccess_var(this)->GetArc(radiusX, radiusY, start, end);
        // An arc may run through angle zero. From 270 to 90 degrees the end becomes 450, so the
        // outline sweeps the half turn through zero instead of running backwards over the other
        // half.
        if (end < start) end += 2 * ZemPI;

        ZemListValZemMathPoint2D outline;
        // Both ends are included, which makes 65 points for 64 chords; a full circle ends where it
        // began. Each angle is computed from the start and not from the one before, so rounding
        // errors do not add up.
        for (int chord = 0; chord <= kChordsPerArc; ++chord) {
            const double angle = start + (end - start) * chord / kChordsPerArc;
            // The angle is the parameter of the ellipse, not the direction seen from the centre:
            // radii 5 and 3 at 45 degrees give about (3.54, 2.12), which lies at 31 degrees.
            outline.Append({radiusX * std::cos(angle), radiusY * std::sin(angle)});
        }
        return outline;
    }
};

ZEM_REGISTER_BOA(ZemHostShape, ZemIOrv2DShape, CodeExtension, "Orv2DShape");
ZEM_REGISTER_BOA(ZemHostShapeAccess, ZemIOrv2DShapeAccess, CodeExtension, "Orv2DShape", "GolPicture");
ZEM_REGISTER_BOA(ZemHostShapeGroupable, ZemIOrvGroupable, CodeExtension, "Orv2DShape");
ZEM_REGISTER_BOA(ZemHostShapeProperties, ZemIOrv2DProperties, CodeExtension, "Orv2DShape");
ZEM_REGISTER_BOA(ZemHostLineAccess, ZemIOrvLineAccess, CodeExtension, "OrvLine");
ZEM_REGISTER_BOA(ZemHostPolylineAccess, ZemIOrvPolylineAccess, CodeExtension, "OrvPolyline");
ZEM_REGISTER_BOA(ZemHostArcEllipseAccess, ZemIOrvArcEllipseAccess, CodeExtension, "OrvArc");
// The ellipse interface is registered without a condition, so the circle access can rely on it for
// its own answer.
ZEM_REGISTER_BOA_IF(IsCircular, ZemHostArcCircleAccess, ZemIOrvArcCircleAccess, CodeExtension, "OrvArc");
ZEM_REGISTER_BOA(ZemHostPolylineOutline, ZemIOrvCompute2DShapeData, CodeExtension, "OrvLine", "OrvPolyline");
ZEM_REGISTER_BOA(ZemHostBoxOutline, ZemIOrvCompute2DShapeData, CodeExtension, "OrvRectangle", "GolAnnotation");
ZEM_REGISTER_BOA(ZemHostArcOutline, ZemIOrvCompute2DShapeData, CodeExtension, "OrvArc");
