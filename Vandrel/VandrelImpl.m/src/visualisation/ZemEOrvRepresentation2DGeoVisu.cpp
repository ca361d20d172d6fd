/*
 * Lays the temporary graphic properties over the screen rep of a representation and takes them off
 * again. They go on in two situations: after the normal graphic attributes are set, and when a
 * notification about graphic properties arrives. In the second case the existing bags are restyled
 * in place, without a rebuild. Both paths work on the marker bag and the shapes bag that the base
 * class remembers from its latest build. Picks are decided here as well, by looking up the model
 * of the next rep among the texts.
 */
#include "ZemIOrvTemporaryGraphicProperties.h"
#include "ZemRegistration.h"
#include "support/Switches.h"
#include "visualisation/ZemOrvRepresentation2DGeoVisuAdapter.h"

/// A main representation on screen, where its shapes and its marker show the temporary graphic properties.
class ZemEOrvRepresentation2DGeoVisu final : public ZemOrvRepresentation2DGeoVisuAdapter {
public:
    void SetGraphicAttribut() override
    {
        // The base comes first because it puts the permanent properties on the marker; run second,
        // it would cover the temporary look.
        ZemOrvRepresentation2DGeoVisuAdapter::SetGraphicAttribut();
        ApplyTemporaryGraphicProperties();
    }

    int ModifyRep(const ZemModelNotification& notification) override
    {
        if (!GetRep() || !IsAboutGraphicProperties(notification)) return ZemExtIVisu::ModifyRep(notification);

        const ZemIOrvTemporaryGraphicProperties_var temporary = this;
        ORV_CHECK_HANDLE(temporary, 0);
        if (temporary->IsActivated())
            ApplyTemporaryGraphicProperties();
        else
            RestoreDefaultLook();
        return 1;
    }

    /// A pick goes on into a text and ends here otherwise; in a symbol reference it always goes on.
    HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) override
    {
        if (!OrvSwitches::kEditorPicking && BelongsToSymbolReference()) return PassPickOn(pickPath, picked);

        ZemListValZemBaseUnknown_var texts;
        ORV_PASS_FAILURE(ReadTexts(texts));
        const ZemRep* next = NextRepOf(pickPath);
        ORV_CHECK_POINTER(next, E_UNEXPECTED);
        // A pick on the shapes succeeds with `picked` unchanged. This has to come before the model
        // check below, which could refuse it.
        if (IsShapesBag(*next)) return S_OK;

        const ZemBaseUnknown_var model = next->GetIdentificator().GetId();
        ORV_CHECK_POINTER(model || OrvSwitches::kEditorPicking, E_UNEXPECTED);
        if (texts.Contains(model)) PassPickOn(pickPath, picked);
        return S_OK;
    }

private:
    /// By its place, since the pick may be on an older rep than the latest.
    static bool IsShapesBag(const ZemRep& child)
    {
        // BuildRep adds the shapes bag before anything else, so it is the front child. Changing
        // that order breaks this test.
        return child.GetParent() && child.GetParent()->GetChildren().front().get() == &child;
    }

    void ApplyTemporaryGraphicProperties()
    {
        const ZemIOrvTemporaryGraphicProperties_var temporary = this;
        ORV_CHECK_HANDLE(temporary);
        if (!temporary->IsActivated()) return;
        ZemGraphicAttributeSet look;
        ORV_CHECK_CALL(temporary->GetGraphicAttributes(look));

        if (const BagPtr markerBag = _markerBag.lock()) ShowTemporaryLook(*markerBag, look);
        if (const BagPtr shapesBag = _shapesBag.lock()) {
            // RestoreDefaultLook sets the mode back to ZemInheritNothing, so the two methods must
            // change together.
            shapesBag->SetInheritanceMode(ZemInheritLineLook);
            ShowTemporaryLook(*shapesBag, look);
        }
    }

    void RestoreDefaultLook()
    {
        if (const BagPtr markerBag = _markerBag.lock()) ShowDefaultLook(*markerBag);
        if (const BagPtr shapesBag = _shapesBag.lock()) {
            shapesBag->SetInheritanceMode(ZemInheritNothing);
            ShowDefaultLook(*shapesBag);
        }
    }
};

ZEM_REGISTER_TIE(ZemEOrvRepresentation2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvRepresentation");
