/*
 * Stores the settings of a symbol reference as attributes, gathers its shapes, texts and pictures
 * from its main representation contents, and keeps its stretch boundaries in step with its shapes.
 * The update narrows the geometries down to the stretchable ones, computes one pair of lines for
 * each of the two axes and then places the four boundary objects.
 */
#include "ZemIModelEvents.h"
#include "ZemIOrvStretchBoundaryAccess.h"
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemOrvSymbolStretchServices.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "stretching/StretchAreas.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Switches.h"
#include "symbols/SymbolAttributes.h"

namespace {

using Stretching = ZemOrvSymbolStretchServices;

const ZemAttributeName kStretchBoundaryMode{"stretchBoundaryMode"};

/// The two boundaries across the axis of `area`.
HRESULT FindBoundaries(const ZemListValZemBaseUnknown_var& stretchable, OrvStretchArea area, ZemMathLine2D& topRight,
                       ZemMathLine2D& bottomLeft)
{
    // The area selects the shapes as well as the lines, and one call yields both lines of a pair:
    // the top area serves the bottom too, and the right area the left.
    const ZemListValZemBaseUnknown_var shapes = Stretching::RetrieveStretchableShapesFromDirection(area, stretchable);
    return Stretching::ComputeStetchBoundariesLineFromArea(shapes, area, topRight, bottomLeft);
}

// A missing boundary is reported and skipped; the caller is not told, goes on with the others and
// still returns S_OK.
void PlaceBoundary(const ZemIOrvStretchBoundaryAccess_var& boundary, const ZemMathLine2D& line)
{
    ORV_CHECK_HANDLE(boundary);
    boundary->SetPosition(line.GetOrigin());
    boundary->SetDirection(line.GetDirection());
    // The boundary needs to be drawn again only while the switch makes boundaries visible.
    if (OrvSwitches::kShowStretchBoundaries) ORV_CHECK_HANDLE(ZemDispatch(ZemModify{boundary}));
}

} // namespace

/// The data of a symbol reference.
class ZemEOrvSymbolReferenceAccess final : public ZemIOrvSymbolReferenceAccess {
    using Contents = ZemIOrvRepresentationAccess;

public:
    ZemListValZemBaseUnknown_var GetPorts() override { return OrvAttribute{this, kPortsList}.GetLinks(); }

    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        return AppendMainContents(this, &Contents::GetGeometries, geometries);
    }
    HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) override
    {
        return AppendMainContents(this, &Contents::GetTexts, texts);
    }
    HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) override
    {
        return AppendMainContents(this, &Contents::GetPictures, pictures);
    }

    int GetStretchBoundaryMode() override { return OrvAttribute{this, kStretchBoundaryMode}.GetInteger(); }
    HRESULT SetStretchBoundaryMode(int mode) override
    {
        return OrvAttribute{this, kStretchBoundaryMode}.SetInteger(mode);
    }

    int GetStretchableAreaBehavior() override { return OrvAttribute{this, kStretchableAreaBehavior}.GetInteger(); }
    HRESULT SetStretchableAreaBehavior(int behavior) override
    {
        return OrvAttribute{this, kStretchableAreaBehavior}.SetInteger(behavior);
    }

    ZemUnicodeString GetLegendCategory() override { return OrvAttribute{this, kLegendCategory}.GetString(); }
    HRESULT SetLegendCategory(const ZemUnicodeString& category) override
    {
        return OrvAttribute{this, kLegendCategory}.SetString(category);
    }

    HRESULT UpdateStretchBoundaries() override
    {
        const ZemIOrvStretchableComponent_var reference = this;
        ORV_CHECK_HANDLE(reference, E_UNEXPECTED);
        // S_FALSE passes SUCCEEDED, so a caller that must know whether the boundaries were placed
        // has to compare with S_OK.
        if (!reference->IsStretchable()) return S_FALSE;

        ZemListValZemBaseUnknown_var boundaries;
        ZemListValZemBaseUnknown_var geometries;
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvStretchBoundarySet::GetStretchBoundaries, boundaries));
        ORV_PASS_FAILURE(GetGeometries(geometries));
        // Without shapes there is nothing to compute lines from, and the boundaries keep their
        // former places.
        if (geometries.IsEmpty()) return S_FALSE;

        const ZemListValZemBaseUnknown_var stretchable = Stretching::RetrieveStretchableShapes(geometries);
        ZemMathLine2D top, bottom, right, left;
        // Both pairs are computed before any boundary is placed, so a failed computation leaves
        // all four where they were. The order of the arguments matters: the top or right line
        // comes first.
        ORV_CHECK_CALL(FindBoundaries(stretchable, OrvTopArea, top, bottom), E_UNEXPECTED);
        ORV_CHECK_CALL(FindBoundaries(stretchable, OrvRightArea, right, left), E_UNEXPECTED);
        // The area constants serve as indices, so the boundary set must deliver its list in the
        // order of OrvStretchArea, with an entry for each of the four.
        PlaceBoundary(boundaries[OrvTopArea], top);
        PlaceBoundary(boundaries[OrvBottomArea], bottom);
        PlaceBoundary(boundaries[OrvRightArea], right);
        PlaceBoundary(boundaries[OrvLeftArea], left);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolReferenceAccess, ZemIOrvSymbolReferenceAccess, CodeExtension, "OrvSymbolReference");
