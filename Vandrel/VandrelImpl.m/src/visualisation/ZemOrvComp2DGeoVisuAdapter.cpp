/*
 * Assembles the bag of a component from its applicative metadata or from its representations, and
 * relays changes of graphic properties. A relayed change is not applied here: it is dispatched as
 * a new notification on the main representation, whose own visualisation can then react. The print
 * variant of the line attributes also lives here, for derived classes to call.
 */
#include "visualisation/ZemOrvComp2DGeoVisuAdapter.h"

#include "ZemIModelEvents.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvComponentDisplayStatus.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemOrvModifyGraphicProperties.h"
#include "representations/Representations.h"

BagPtr ZemOrvComp2DGeoVisuAdapter::BuildComponentBag()
{
    BagPtr bag = NewBag();
    // A component without the status interface counts as displayed.
    if (const ZemIOrvComponentDisplayStatus_var status = this; status && !status->IsDisplayed()) return bag;

    const ZemIOrvApplicativeDataOwner_var owner = this;
    ORV_CHECK_HANDLE(owner, bag);
    if (const ZemBaseUnknown_var metadata = owner->GetApplicativeMetadata()) {
        ORV_CHECK_CALL(ZemTamVisuToolbox::AddVisuObject(metadata, *bag), nullptr);
        return bag;
    }
    return SUCCEEDED(AddRepresentations(*bag)) ? bag : nullptr;
}

HRESULT ZemOrvComp2DGeoVisuAdapter::AddRepresentations(Zem2DBagRep& bag)
{
    const ZemIOrvRepresentationSetAccess_var representations = this;
    // S_FALSE passes the SUCCEEDED test in BuildComponentBag, so a component without
    // representations gets an empty bag and not null.
    ORV_CHECK_HANDLE(representations, S_FALSE);
    ORV_PASS_FAILURE(AddRepOf(representations->GetRepresentation(), bag));

    const ZemBaseUnknown_var current = representations->GetCurrentRepresentation();
    // The front child is used below, so the bag must not be empty.
    if (!current || bag.GetChildren().empty()) return S_OK;

    ZemGraphicAttributeSet behindCurrent;
    behindCurrent.SetStandsBack();
    // The main representation was added first and is therefore the front child. It is set back
    // before the current one joins the bag.
    bag.GetChildren().front()->SetGraphicAttributeSet(behindCurrent);
    ORV_CHECK_CALL(ZemTamVisuToolbox::AddVisuObject(current, bag), E_UNEXPECTED);
    return S_OK;
}

int ZemOrvComp2DGeoVisuAdapter::ModifyRep(const ZemModelNotification& notification)
{
    if (!IsAboutGraphicProperties(notification)) return ZemExtIVisu::ModifyRep(notification);

    const ZemBaseUnknown_var main = MainRepresentationOf(this);
    if (!main) return 0;
    const ZemIModelEvents_var events = main;
    ORV_CHECK_HANDLE(events, E_UNEXPECTED);
    events->Dispatch(ZemOrvModifyGraphicProperties{main});
    return 1;
}

void ZemOrvComp2DGeoVisuAdapter::SetPrintLineGraphicAttribute(ZemRep& rep, ZemVisPropertyType type,
                                                              ZemVisPropertiesValues values)
{
    unsigned red = 0, green = 0, blue = 0;
    const bool isWhite = SUCCEEDED(values.GetColor(red, green, blue)) && red == 255 && green == 255 && blue == 255;
    // Only white set together with type All is replaced: (255, 255, 255) becomes (0, 0, 0), while
    // (255, 255, 254), or white with another type, stays. `values` is a copy, so the caller keeps
    // its own colour.
    if (type == ZemVisPropertyType::All && isWhite && FAILED(values.SetColor(0, 0, 0, 0)))
        ORV_REPORT_FALSE("SetColor FAILED");
    ZemExtIVisu::SetLineGraphicAttribute(rep, type, values);
}
