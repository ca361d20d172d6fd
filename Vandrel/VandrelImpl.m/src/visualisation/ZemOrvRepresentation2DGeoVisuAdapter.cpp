/*
 * Builds the rep of a representation and remembers its shapes bag and marker bag, so that later
 * calls can restyle them without a rebuild. BuildRep sets up the bags and DrawContents fills them,
 * choosing between a port marker and the pictures. The virtual print and light flags steer that
 * choice, and the light flag also filters the texts. The two classes at the end only set one flag
 * each.
 */
#include "visualisation/ZemOrvRepresentation2DGeoVisuAdapter.h"

#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvSymbolChildLightVisu.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemRegistration.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "visualisation/PortMarker.h"

ZemRepPtr ZemOrvRepresentation2DGeoVisuAdapter::BuildRep()
{
    const BagPtr bag = NewBag();
    const BagPtr shapesBag = NewBag();
    // The shapes bag goes in before anything is drawn, so it is the first child even if it stays
    // empty. Picking on screen relies on that place.
    bag->AddChild(shapesBag);
    _shapesBag = shapesBag;
    // This build may end without a marker, and a bag from an older rep must not be taken for one
    // of its own.
    _markerBag.reset();
    DrawContents(*bag, *shapesBag);
    return bag;
}

void ZemOrvRepresentation2DGeoVisuAdapter::DrawContents(Zem2DBagRep& bag, Zem2DBagRep& shapesBag)
{
    ZemListValZemBaseUnknown_var texts, shapes, pictures;
    if (FAILED(ReadShownTexts(texts))) return;
    const ZemIOrvRepresentationAccess_var contents = this;
    ORV_CHECK_CALL(contents->GetGeometries(shapes));
    ORV_CHECK_CALL(contents->GetPictures(pictures));

    const ZemIOrvPort_var port = FatherOf(this);
    // OrvPortGeometries stands for no marker. It is kept for a representation that is not a
    // port's, and for light and print, where the port is not asked.
    int visuType = OrvPortGeometries;
    if (port && !IsLightVisu() && !IsPrintVisu()) port->GetVisuType(visuType);
    const BagPtr markerBag = visuType == OrvPortGeometries ? nullptr : BuildPortMarker(port, visuType);
    // When a marker is wanted but cannot be built, nothing is drawn at all, not even shapes or
    // texts.
    if (visuType != OrvPortGeometries && !markerBag) return;

    // From here on a failure is only reported, and the remaining contents are still drawn.
    if (!AddChildVisuObjects(shapesBag, shapes)) ORV_REPORT_FALSE("Failed to buildVisu for Orv Shape");
    if (!AddChildVisuObjects(bag, texts)) ORV_REPORT_FALSE("Failed to buildVisu for Orv text");
    if (markerBag)
        bag.AddChild(markerBag);
    else if (!AddChildVisuObjects(bag, pictures))
        ORV_REPORT_FALSE("Failed to buildVisu for pictures");
    _markerBag = markerBag;
}

HRESULT ZemOrvRepresentation2DGeoVisuAdapter::ReadTexts(ZemListValZemBaseUnknown_var& texts) const
{
    return ForwardChecked(this, &ZemIOrvRepresentationAccess::GetTexts, texts);
}

HRESULT ZemOrvRepresentation2DGeoVisuAdapter::ReadShownTexts(ZemListValZemBaseUnknown_var& shown) const
{
    if (!IsLightVisu()) return ReadTexts(shown);

    ZemListValZemBaseUnknown_var texts;
    ORV_PASS_FAILURE(ReadTexts(texts));
    for (const ZemIOrvSymbolChildLightVisu_var text : texts) {
        // A single text without the light interface fails the whole read, and DrawContents then
        // draws nothing.
        ORV_CHECK_HANDLE(text, E_UNEXPECTED);
        if (text->IsShownInLightVisu()) shown.Append(text);
    }
    return S_OK;
}

void ZemOrvRepresentation2DGeoVisuAdapter::UnreferenceRep()
{
    ZemExtIVisu::UnreferenceRep();
    _shapesBag.reset();
    _markerBag.reset();
}

void ZemOrvRepresentation2DGeoVisuAdapter::SetGraphicAttribut()
{
    ZemExtIVisu::SetGraphicAttribut();
    if (const BagPtr markerBag = _markerBag.lock(); markerBag && GetRep()) ApplyGraphicProperties(this, *markerBag);
}

bool ZemOrvRepresentation2DGeoVisuAdapter::BelongsToSymbolReference() const
{
    const ZemBaseUnknown_var owner = FatherOf(this);
    // A representation without an owner counts as outside any symbol reference, which sends its
    // picks through the text lookup.
    ORV_CHECK_HANDLE(owner, false);
    return static_cast<bool>(ZemIOrvSymbolReferenceAccess_var{owner});
}

class ZemEOrvReprensentation2DPrintVisu final : public ZemOrvRepresentation2DGeoVisuAdapter {
    bool IsPrintVisu() const override { return true; }
};

class ZemOrvRepresentationExtILightVisu final : public ZemOrvRepresentation2DGeoVisuAdapter {
    bool IsLightVisu() const override { return true; }
};

ZEM_REGISTER_TIE(ZemEOrvReprensentation2DPrintVisu, ZemITamPrintGeoVisu, DataExtension, "OrvRepresentation");
ZEM_REGISTER_TIE(ZemOrvRepresentationExtILightVisu, ZemITamComponentLightVisu, DataExtension, "OrvRepresentation");
