/*
 * Draws and picks the symbols that sit on a route, for the screen and for print. BuildRep fills a
 * component bag and has UpdateRepMatrix place it by the position that the symbol computes; both
 * variants share this and differ only in their line attributes.
 */
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemRegistration.h"
#include "visualisation/ZemOrvComp2DGeoVisuAdapter.h"

/// Draws a symbol where its anchor on the route puts it, in view coordinates.
class ZemOrvSymbolOnRouteVisuAdapter : public ZemOrvComp2DGeoVisuAdapter {
public:
    ZemRepPtr BuildRep() override
    {
        const BagPtr bag = BuildComponentBag();
        ORV_CHECK_CALL(UpdateRepMatrix(bag), bag);
        return bag;
    }

    HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) override
    {
        // The symbol enters the path before the pick goes on, so that it precedes whatever is
        // added further down. The outcome of going on is dropped, so the symbol stays picked even
        // if nothing below it answers.
        picked.AddChildElement(this);
        PassPickOn(pickPath, picked);
        return S_OK;
    }

private:
    /// A symbol whose place cannot be computed is drawn at the origin.
    HRESULT UpdateRepMatrix(const ZemRepPtr& rep) const
    {
        const ZemIOrvSymbolOnRouteAccess_var symbol = this;
        ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
        ZemMathTransformation2D placement;
        symbol->ComputePosition(placement);
        return PlaceRep(rep, placement);
    }
};

class ZemEOrvSymbolOnRoute2DGeoVisu final : public ZemOrvSymbolOnRouteVisuAdapter {};

class ZemEOrvSymbolOnRoute2DPrintVisu final : public ZemOrvSymbolOnRouteVisuAdapter {
    // Replaces the handling of line attributes for print alone; placement and picking stay those
    // of the base.
    void SetLineGraphicAttribute(ZemRep& rep, ZemVisPropertyType type, const ZemVisPropertiesValues& values) override
    {
        SetPrintLineGraphicAttribute(rep, type, values);
    }
};

ZEM_REGISTER_TIE(ZemEOrvSymbolOnRoute2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvSymbolOnRoute");
ZEM_REGISTER_TIE(ZemEOrvSymbolOnRoute2DPrintVisu, ZemITamPrintGeoVisu, DataExtension, "OrvSymbolOnRoute");
