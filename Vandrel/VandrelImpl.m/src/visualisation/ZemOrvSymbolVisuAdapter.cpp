/*
 * Draws symbols for the screen, for print and for the light display, and handles their moves and
 * picks. BuildRep makes the component bag, places it through UpdateRepMatrix and then adds the
 * ports, while ModifyRep uses the same UpdateRepMatrix on the existing rep, so a move and a
 * rebuild give the same placement. The concrete classes at the end choose the variant through
 * IsPrintVisu and IsLightVisu.
 */
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvSymbol.h"
#include "ZemITamViewComponent.h"
#include "ZemRegistration.h"
#include "support/Switches.h"
#include "support/Views.h"
#include "visualisation/ZemOrvComp2DGeoVisuAdapter.h"

/// Draws a symbol at its place and, except in the light display, with its ports.
class ZemOrvSymbolVisuAdapter : public ZemOrvComp2DGeoVisuAdapter {
public:
    ZemRepPtr BuildRep() override
    {
        const BagPtr bag = BuildComponentBag();
        ORV_CHECK_CALL(UpdateRepMatrix(bag), bag);
        if (IsLightVisu()) return bag;

        ORV_CHECK_POINTER(bag, nullptr);
        const ZemIOrvSymbol_var symbol = this;
        ORV_CHECK_HANDLE(symbol, bag);
        // A reference is drawn without ports, even outside the light display.
        ORV_CHECK(!symbol->IsReference(), bag);
        AddPorts(*bag, symbol->GetPorts());
        return bag;
    }

    /// A move only changes the matrix of the rep.
    int ModifyRep(const ZemModelNotification& notification) override
    {
        // Without a rep there is no matrix to change, so the base class handles that case as well
        // as all other notifications.
        const ZemRepPtr rep = GetRep();
        if (!rep || notification.GetMetaObject() != ZemTamModifyMatrix::MetaObject())
            return ZemOrvComp2DGeoVisuAdapter::ModifyRep(notification);
        // The answer is 1 whether or not the matrix could be set; a failure shows only in the
        // check.
        ORV_CHECK_CALL(UpdateRepMatrix(rep), 1);
        return 1;
    }

    /// The pick always goes on, but only the failure of a port is answered.
    HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) override
    {
        if (OrvSwitches::kEditorPicking) return ZemExtIVisu::DecodeGraphic(pickPath, picked);

        const ZemRep* next = NextRepOf(pickPath);
        ORV_CHECK_POINTER(next, E_UNEXPECTED);
        const ZemBaseUnknown_var model = next->GetIdentificator().GetId();
        const HRESULT decoded = PassPickOn(pickPath, picked);
        // For a port the caller gets the real outcome. For anything else, or when the rep names no
        // model, S_OK hides a failure further down.
        return model && model->IsAKindOf("ZemSch2DPort") ? decoded : S_OK;
    }

private:
    /// Outside a group, a symbol keeps its size whatever the scale of its view.
    HRESULT UpdateRepMatrix(const ZemRepPtr& rep) const
    {
        const ZemIOrvContextAccess_var context = this;
        // A symbol without a context has no transformation to apply, which counts as success and
        // leaves the rep's matrix alone.
        if (!context) return S_OK;

        ZemMathTransformation2D matrix = context->GetTransformation();
        // At a view scale of 0.5 the inverse enlarges by 2, and the two cancel out. A symbol in a
        // group, or one that does not offer ZemIOrvGroupable, keeps its plain matrix and so scales
        // with the view.
        if (const ZemIOrvGroupable_var groupable = this; groupable && !groupable->IsObjectInGroup())
            matrix = matrix * RetrievePathMatrixInView().Inverse();
        return PlaceRep(rep, matrix);
    }

    // An object that is not a view component gets the factor 1, so its inverse changes nothing.
    ZemMathTransformation2D RetrievePathMatrixInView() const
    {
        return {ZemMath2x2Matrix::Scaling(ZemITamViewComponent_var{this} ? ViewScaleOf(this) : 1), {}};
    }
};

class ZemEOrvSymbol2DGeoVisu final : public ZemOrvSymbolVisuAdapter {};

class ZemEOrvSymbol2DPrintVisu final : public ZemOrvSymbolVisuAdapter {
    bool IsPrintVisu() const override { return true; }
};

// The light variants for instances and references behave alike; they are separate classes that are
// registered for different types below.
class ZemOrvSymbolInstExtILightVisu final : public ZemOrvSymbolVisuAdapter {
    bool IsLightVisu() const override { return true; }
};

class ZemOrvSymbolRefExtILightVisu final : public ZemOrvSymbolVisuAdapter {
    bool IsLightVisu() const override { return true; }
};

ZEM_REGISTER_TIE(ZemEOrvSymbol2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvSymbolInstance");
ZEM_REGISTER_TIE(ZemEOrvSymbol2DPrintVisu, ZemITamPrintGeoVisu, DataExtension, "OrvSymbolInstance");
ZEM_REGISTER_TIE(ZemOrvSymbolInstExtILightVisu, ZemITamComponentLightVisu, DataExtension, "OrvSymbolInstance");
ZEM_REGISTER_TIE(ZemOrvSymbolRefExtILightVisu, ZemITamComponentLightVisu, DataExtension, "OrvSymbolReference");
