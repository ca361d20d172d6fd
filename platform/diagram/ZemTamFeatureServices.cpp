/*
 * Reaches the links of a feature through the key of their attribute, announces changes as model
 * notifications, and deletes features. A deletion tells the father first, and then the others that
 * lost a link.
 */
#include "ZemTamFeatureServices.h"

#include "ZemIModelEvents.h"
#include "ZemITamPosition2D.h"
#include "ZemUndoHistory.h"

HRESULT ZemTamFeatPropertiesServices::AddFeature(const ZemBaseUnknown_var& owner, const ZemAttributeName& name,
                                                 const ZemBaseUnknown_var& feature)
{
    // A null feature is refused before the key is used, so this cannot serve to clear a link.
    return feature ? GetKey(owner, name).SetLink(feature) : E_FAIL;
}

HRESULT ZemTamFeatPropertiesServices::GetFeature(const ZemBaseUnknown_var& owner, const ZemAttributeName& name,
                                                 ZemBaseUnknown_var& feature)
{
    const ZemISpecAttrKey key = GetKey(owner, name);
    feature = key.GetLink(1);
    // Success depends on the key and not on the link: an unset link gives S_OK with a null
    // `feature`.
    return key ? S_OK : E_FAIL;
}

HRESULT ZemTamFeatPropertiesServices::GetFeatureList(const ZemBaseUnknown_var& owner, const ZemAttributeName& name,
                                                     ZemListValZemBaseUnknown_var& features)
{
    const ZemISpecAttrKey key = GetKey(owner, name);
    key.AppendLinksTo(features);
    return key ? S_OK : E_FAIL;
}

HRESULT ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(const ZemBaseUnknown_var& feature)
{
    if (!ZemISpecObject_var{feature}) return E_FAIL;
    // The interface alone decides. `HasPosition` is not asked, so a feature that answers false
    // there still sends the matrix event.
    if (ZemITamPosition2D_var{feature})
        ZemDispatch(ZemTamModifyMatrix{feature});
    else
        ZemDispatch(ZemModify{feature});
    return S_OK;
}

HRESULT ZemTamModelerUndoRedoServices::DispatchTamCreationEvent(const ZemBaseUnknown_var& feature)
{
    const ZemISpecObject_var created = feature;
    if (!created) return E_FAIL;
    ZemDispatch(ZemCreate{created, created->GetFather()});
    return S_OK;
}

HRESULT ZemTamModelerProtectedServices::DeleteFeature(const ZemBaseUnknown_var& feature)
{
    const ZemISpecObject_var deleted = feature;
    if (!deleted) return E_FAIL;
    // Taken before the deletion, while the feature is still in its tree; afterwards there may be
    // no father left to ask for.
    const ZemISpecObject_var father = deleted->GetFather();
    std::vector<ZemISpecObject_var> unlinked;
    const HRESULT result = deleted->Delete(&unlinked);
    // Sent whatever `result` is; a failure is only returned at the end, after the notifications.
    ZemDispatch(ZemModify{father});
    // What linked to the deleted features, such as a symbol that showed one of their representations, changes too.
    std::erase(unlinked, father);
    // The father is out of the list by now, since it has had its event above and would otherwise
    // be told twice of one deletion.
    ZemSendModifyOnce(unlinked);
    return result;
}

ZemIContainer_var ZemTamModelerProtectedServices::RetrieveFeatContainer(const ZemBaseUnknown_var& feature)
{
    const ZemISpecObject_var member = feature;
    return member ? member->GetFeatContainer() : nullptr;
}
