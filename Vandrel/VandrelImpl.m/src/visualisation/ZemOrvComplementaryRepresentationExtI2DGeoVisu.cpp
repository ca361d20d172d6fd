/*
 * Decides where a pick on a complementary representation goes. Within a symbol reference it is
 * passed straight on; elsewhere the model of the next rep is looked up among the texts, and a pick
 * on some other model succeeds without extending the path.
 */
#include "ZemRegistration.h"
#include "visualisation/ZemOrvRepresentation2DGeoVisuAdapter.h"

class ZemOrvComplementaryRepresentationExtI2DGeoVisu final : public ZemOrvRepresentation2DGeoVisuAdapter {
public:
    /// Outside a symbol reference only a text can be picked; a pick on a shape fails.
    HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) override
    {
        if (BelongsToSymbolReference()) return PassPickOn(pickPath, picked);

        ZemListValZemBaseUnknown_var texts;
        ORV_PASS_FAILURE(ReadTexts(texts));
        const ZemRep* next = NextRepOf(pickPath);
        const ZemBaseUnknown_var model = next ? next->GetIdentificator().GetId() : nullptr;
        ORV_CHECK_POINTER(model, E_UNEXPECTED);
        if (texts.Contains(model)) {
            // The representation goes into the path before the pick is passed on, so that it
            // stands ahead of the text.
            picked.AddChildElement(this);
            PassPickOn(pickPath, picked);
        }
        return S_OK;
    }
};

ZEM_REGISTER_TIE(ZemOrvComplementaryRepresentationExtI2DGeoVisu, ZemI2DGeoVisu, DataExtension,
                 "OrvComplementaryRepresentation");
