#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Switches.h"
#include "support/Views.h"
#include "visualisation/ZemOrvComp2DGeoVisuAdapter.h"

/// Draws a port at its place on its owner, with a node for each of its connection points.
class ZemOrvPortVisuAdapter : public ZemOrvComp2DGeoVisuAdapter {
public:
    ZemRepPtr BuildRep() override
    {
        const BagPtr bag = BuildComponentBag();
        const ZemIOrvContextAccess_var context = this;
        ORV_CHECK_HANDLE(context, bag);
        if (!bag) return nullptr;

        // Straight from the access, which the port answers exactly when it answers the manager that forwards to it.
        ZemListValZemBaseUnknown_var points;
        if (const ZemIOrvConnectionPointManagerAccess_var manager = this)
            ORV_CHECK_CALL(manager->GetConnectionPoints(points), bag);
        AddChildVisuObjects(*bag, points);
        bag->SetMatrix(InFrameOfOwnersRep(context->GetTransformation()));
        return bag;
    }

    /// A pick goes on into a text, provided that the main representation has any, and ends on the port otherwise.
    HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) override
    {
        if (OrvSwitches::kEditorPicking) return ZemExtIVisu::DecodeGraphic(pickPath, picked);

        const ZemIOrvRepresentationSetAccess_var representations = this;
        ZemListValZemBaseUnknown_var mainTexts, currentTexts;
        ORV_PASS_FAILURE(AppendMainContents(representations, &ZemIOrvRepresentationAccess::GetTexts, mainTexts));
        const ZemIOrvRepresentationAccess_var current = representations->GetCurrentRepresentation();
        if (current) ORV_CHECK_CALL(current->GetTexts(currentTexts), E_UNEXPECTED);
        if (mainTexts.IsEmpty()) return S_OK;

        ZemPickPath atRepresentation = pickPath;
        atRepresentation.NextChildRep();
        const ZemRep* content = NextRepOf(atRepresentation);
        ORV_CHECK_POINTER(content, E_UNEXPECTED);
        const ZemBaseUnknown_var model = content->GetIdentificator().GetId();

        if (mainTexts.Contains(model)) PassPickOn(atRepresentation, picked);
        if (currentTexts.Contains(model)) {
            picked.AddChildElement(current);
            PassPickOn(atRepresentation, picked);
        }
        return S_OK;
    }

private:
    /// A route is drawn in view coordinates, while the position of a free end is stored divided by the view scale.
    ZemMathTransformation2D InFrameOfOwnersRep(const ZemMathTransformation2D& placement) const
    {
        if (!ZemIOrvExtremity_var{this}) return placement;
        return {placement.GetMatrix(), placement.GetVector() * ViewScaleOf(this)};
    }
};

class ZemEOrvPort2DGeoVisu final : public ZemOrvPortVisuAdapter {};
class ZemEOrvPort2DPrintVisu final : public ZemOrvPortVisuAdapter {};
class ZemOrvPortInstExtILightVisu final : public ZemOrvPortVisuAdapter {};

/// A port reference has neither a place nor connection points.
class ZemEOrvPortReference2DGeoVisu final : public ZemOrvComp2DGeoVisuAdapter {};

ZEM_REGISTER_TIE(ZemEOrvPort2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvPortInstance");
ZEM_REGISTER_TIE(ZemEOrvPort2DPrintVisu, ZemITamPrintGeoVisu, DataExtension, "OrvPortInstance");
ZEM_REGISTER_TIE(ZemOrvPortInstExtILightVisu, ZemITamComponentLightVisu, DataExtension, "OrvPortInstance");
ZEM_REGISTER_TIE(ZemEOrvPortReference2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvPortReference");
