/*
 * Draws a route constraint as a labelled line with a cross on its origin. BuildRep reads the
 * vector from the constraint and its index from the route that is its father, scales the origin to
 * the view and leaves the primitives to DrawConstraint. The segment chooses the colour of line and
 * label, so an unusual binding stands out.
 */
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemRegistration.h"
#include "support/Features.h"
#include "support/Views.h"
#include "visualisation/ZemOrvComp2DGeoVisuAdapter.h"

namespace {

constexpr double kHalfLength = 10;
constexpr float kLabelHeight = 1;
constexpr unsigned kThickness = 3;

// Entries of the host's palette.
constexpr unsigned kBoundColor = 126;
constexpr unsigned kAlertColor = 246;
constexpr unsigned kWarningColor = 247;

// The crossed case is tested first and takes the alert colour. No segment, or segment 1, gives the
// warning colour; segment 2, for instance, gives the bound one.
unsigned ColorIndexFor(int segment)
{
    if (segment == ZemIOrvRouteVectorConstraint::kCrossedSegment) return kAlertColor;
    return segment == ZemIOrvRouteVectorConstraint::kNoSegment || segment == 1 ? kWarningColor : kBoundColor;
}

ZemRepPtr DrawConstraint(const ZemMathPoint2D& origin, const ZemMathVector2D& direction, int index, int segment)
{
    // Normalising first gives the line the same length for any direction vector: 10 on either side
    // of the origin, 20 in all.
    const ZemMathVector2D half = direction.Normalized() * kHalfLength;
    const auto rep = std::make_shared<Zem2DCustomRep>();

    ZemGraphicAttributeSet attributes;
    attributes.SetColorIndex(ColorIndexFor(segment));
    // The second constraint of the route, bound to segment 3, reads "2/3".
    const ZemUnicodeString label = std::to_string(index) + "/" + std::to_string(segment);
    rep->AddGP(Zem2DGeometricTextGP{origin - half, label, kLabelHeight}, attributes);

    attributes.SetLineType(ZemGraphicAttributeSet::kSolidLine);
    attributes.SetThickness(kThickness);
    ZemTamVisuToolbox::SetVisualPriority(ZemRekVisualObjectTypes::Route, attributes);
    rep->AddGP(Zem2DLineGP{{origin - half, origin + half}, Zem2DLineGP::Connected}, attributes);

    // The attribute set is reused, so the cross keeps the thickness and priority of the line and
    // changes only its colour.
    attributes.SetColorIndex(kAlertColor);
    rep->AddGP(Zem2DMarkerGP{origin, ZemSymbolType::Cross}, attributes);
    return rep;
}

} // namespace

/// Draws a constraint for inspection, in view coordinates: its line, a cross on its origin, and a label with its place
/// in the route's list and the segment that it binds.
class ZemEOrvConstraint2DGeoVisu final : public ZemOrvComp2DGeoVisuAdapter {
public:
    ZemRepPtr BuildRep() override
    {
        double scale = 1;
        if (FAILED(ReadScaleOfView(ViewOf(this), scale))) return nullptr;
        const ZemIOrvRouteVectorConstraint_var constraint = this;
        ORV_CHECK_HANDLE(constraint, nullptr);
        ZemMathPoint2D origin;
        ZemMathVector2D direction;
        constraint->GetVector(origin, direction);

        const BagPtr bag = NewBag();
        const ZemIOrvRouteConstraintManagerAccess_var route = FatherOf(this);
        // A constraint whose father is no route gets an empty bag, while a failure to read its
        // index or segment gives null.
        ORV_CHECK_HANDLE(route, bag);
        int index = 0, segment = 0;
        ORV_CHECK_CALL(route->GetConstraintIndex(this, index), nullptr);
        ORV_CHECK_CALL(constraint->GetAssociatedSegment(segment), nullptr);

        // Only the origin is scaled, since the direction loses its length anyway: at scale 2, an
        // origin of (3, 4) is drawn at (6, 8) with a line as long as before.
        bag->AddChild(DrawConstraint(origin * scale, direction, index, segment));
        return bag;
    }
};

ZEM_REGISTER_TIE(ZemEOrvConstraint2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvRouteVectorCst");
