/*
 * Adds the rep of an object, or of its delegate, to a bag, and ranks primitives for picking. A
 * build that yields null is refused by `AddChild`, and so ends as E_FAIL.
 */
#include "ZemTamVisuToolbox.h"

#include "ZemITamDelegateVisu.h"
#include "ZemVisManager.h"

HRESULT ZemTamVisuToolbox::AddVisuObject(const ZemBaseUnknown_var& object, Zem2DBagRep& bag)
{
    return bag.AddChild(ZemVisManager::GetVisManager().BuildRep(ZemModelIdentificator{object})) ? S_OK : E_FAIL;
}

HRESULT ZemTamVisuToolbox::AddDelegatedVisuObject(const ZemBaseUnknown_var& object, Zem2DBagRep& bag)
{
    const ZemITamDelegateVisu_var delegator = object;
    // Without the interface, or with a null delegate, the object itself is drawn.
    const ZemBaseUnknown_var delegate = delegator ? delegator->GetDelegatedObject() : nullptr;
    return AddVisuObject(delegate ? delegate : object, bag);
}

void ZemTamVisuToolbox::SetVisualPriority(ZemRekVisualObjectTypes type, ZemGraphicAttributeSet& attributes)
{
    using enum ZemRekVisualObjectTypes;
    attributes.SetPriority(type == PortMarker ? 2 : type == Route ? 1 : 0);
}
