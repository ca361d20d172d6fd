/*
 * Draws a stretch boundary as one thick grey line across the main representation of its father.
 * BuildRep takes the bounding box of that representation, grows it by a gap and lets Clip turn the
 * position and direction of the boundary into two end points. If the boundary access or the main
 * representation is missing, the result is an empty bag and not null.
 */
#include "OrvSymbolParams.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvStretchBoundaryAccess.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Features.h"
#include "visualisation/Drawing.h"

namespace {

// Clip compares directions exactly, so the sign matters: (0, -1) is recognised as vertical, (0, 1)
// is not.
constexpr ZemMathVector2D kVertical{0, -1};
constexpr ZemMathVector2D kHorizontal{1, 0};

ZemGraphicAttributeSet ThickGreyLine()
{
    ZemGraphicAttributeSet attributes;
    ZemTamVisuToolbox::SetVisualPriority(ZemRekVisualObjectTypes::StretchBoundary, attributes);
    attributes.SetThickness(3);
    attributes.SetStandsBack();
    attributes.color = ZemGraphicAttributeSet::PackColor(140, 140, 140, 0);
    return attributes;
}

/// The ends of the boundary within `box`; both are the origin unless it has exactly one of the two usual directions.
std::pair<ZemMathPoint2D, ZemMathPoint2D> Clip(ZemIOrvStretchBoundaryAccess& boundary, const ZemMathBox2D& box)
{
    ZemMathPoint2D position;
    ZemMathVector2D direction;
    boundary.GetPosition(position);
    boundary.GetDirection(direction);
    // Only x comes from the boundary. At position (5, 3), in a box whose y runs from -10 to 20,
    // the line goes from (5, 20) to (5, -10).
    if (direction == kVertical) return {{position.x, box.high.y}, {position.x, box.low.y}};
    if (direction == kHorizontal) return {{box.high.x, position.y}, {box.low.x, position.y}};
    return {};
}

} // namespace

/// A line across the main representation of the boundary's owner, and a little beyond.
class ZemEOrvStretchBoundary2DGeoVisu final : public ZemExtIVisu {
public:
    ZemRepPtr BuildRep() override
    {
        const BagPtr bag = NewBag();
        const ZemIOrvStretchBoundaryAccess_var boundary = this;
        ORV_CHECK_HANDLE(boundary, bag);
        const ZemIOrvRepresentationAccess_var representation = MainRepresentationOf(FatherOf(this));
        if (!representation) return bag;

        ZemMathBox2D box;
        // The limits are passed as both x values and then both y values, not corner by corner.
        representation->GetBoundingBoxLimits(box.low.x, box.high.x, box.low.y, box.high.y, false);
        const auto [start, end] = Clip(*boundary, box.Grown(OrvSymbolParams::ORVGAP.value));
        bag->AddChild(std::make_shared<Zem2DLineRep>(start, end, ThickGreyLine()));
        return bag;
    }
};

ZEM_REGISTER_TIE(ZemEOrvStretchBoundary2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvStretchBoundary");
