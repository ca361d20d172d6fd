/*
 * Holds the shared steps with which visualisations fill a bag with child reps, place a rep and set
 * its attributes. Reps are obtained from the toolbox or the visualisation manager and handed to
 * the bag. The two functions that show a look go through SetLook, which alters chosen attributes
 * and keeps the others.
 */
#include "visualisation/Drawing.h"

#include "ZemIVisProperties.h"
#include "ZemOrvModifyGraphicProperties.h"

namespace {

// Starts from the present attributes of the rep, so that those not set here, such as its visual
// priority, survive.
void SetLook(ZemRep& rep, const ZemGraphicAttributeSet& look, unsigned colorIndex)
{
    ZemGraphicAttributeSet attributes = rep.GetGraphicAttributeSet();
    attributes.color = look.color;
    attributes.SetColorIndex(colorIndex);
    attributes.SetThickness(look.GetThickness());
    attributes.SetLineType(look.GetLineType());
    rep.SetGraphicAttributeSet(attributes);
}

} // namespace

bool AddChildVisuObjects(Zem2DBagRep& bag, const ZemListValZemBaseUnknown_var& objects, Delegates delegates)
{
    const auto add =
        delegates == Delegates::Drawn ? &ZemTamVisuToolbox::AddDelegatedVisuObject : &ZemTamVisuToolbox::AddVisuObject;
    bag.MakeRoomFor(static_cast<std::size_t>(objects.Size()));
    const auto isAdded = [&](const ZemBaseUnknown_var& object) {
        ORV_CHECK_HANDLE(object, false);
        ORV_CHECK_CALL(add(object, bag), false);
        return true;
    };
    // Counting visits each object, where a test that stops at the first failure would leave later
    // ones undrawn. With three objects of which one is null, two are added and 2 against 3 gives
    // false; an empty list gives true.
    return std::ranges::count_if(objects, isAdded) == objects.Size();
}

HRESULT AddRepOf(const ZemBaseUnknown_var& object, Zem2DBagRep& bag)
{
    ORV_CHECK_HANDLE(object, E_UNEXPECTED);
    ZemRepPtr rep = ZemVisManager::GetVisManager().BuildRep(ZemModelIdentificator{object});
    ORV_CHECK_POINTER(rep, E_UNEXPECTED);
    if (!bag.AddChild(std::move(rep))) ORV_REPORT_REFUSAL("Failed to add the child?!");
    return S_OK;
}

HRESULT PlaceRep(const ZemRepPtr& rep, const ZemMathTransformation2D& matrix)
{
    // The cast also gives null for a null rep, so both cases end in the same check.
    auto* const bag = dynamic_cast<Zem2DBagRep*>(rep.get());
    ORV_CHECK_POINTER(bag, E_UNEXPECTED);
    bag->SetMatrix(matrix);
    return S_OK;
}

ZemGraphicAttributeSet SolidLineOf(ZemRekVisualObjectTypes type)
{
    ZemGraphicAttributeSet attributes;
    ZemTamVisuToolbox::SetVisualPriority(type, attributes);
    attributes.SetLineType(ZemGraphicAttributeSet::kSolidLine);
    return attributes;
}

void ApplyGraphicProperties(const ZemBaseUnknown_var& object, ZemRep& rep)
{
    const ZemIVisProperties_var properties = object;
    ORV_CHECK_HANDLE(properties);
    // Begins with a fresh set that replaces the one on the rep, unlike SetLook, so attributes set
    // on the rep earlier do not carry over.
    ZemGraphicAttributeSet attributes;
    properties->GetGraphicAttributSet(attributes, ZemVisGeomType::Line);
    rep.SetGraphicAttributeSet(attributes);
}

bool IsAboutGraphicProperties(const ZemModelNotification& notification)
{
    return notification.IsAKindOf(ZemOrvModifyGraphicProperties::ClassName());
}

void ShowTemporaryLook(ZemRep& rep, const ZemGraphicAttributeSet& look)
{
    SetLook(rep, look, ZemGraphicAttributeSet::kTrueColor);
}

void ShowDefaultLook(ZemRep& rep)
{
    // The thickness is not set here: the thin line comes from the default of a new attribute set.
    ZemGraphicAttributeSet look;
    look.SetLineType(ZemGraphicAttributeSet::kSolidLine);
    SetLook(rep, look, ZemGraphicAttributeSet::kDefaultColor);
}
