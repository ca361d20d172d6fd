#include "ZemOsmCloningService.h"

#include "ZemStartUp.h"

#include <unordered_map>

HRESULT ZemOsmCloningService::OpenTransaction(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target)
{
    *this = {};
    const ZemISpecObject_var feature = source;
    if (!feature || feature->IsDeleted()) return E_FAIL;
    const ZemISpecObject_var targetFeature = target;
    _target = targetFeature ? targetFeature->GetFeatContainer() : ZemIContainer_var{target};
    return _target ? S_OK : E_FAIL;
}

HRESULT ZemOsmCloningService::AddFeatureToClone(const ZemBaseUnknown_var& feature, const ZemIContainer_var& container)
{
    const ZemISpecObject_var root = feature;
    if (!root || root->IsDeleted() || !_target || container != _target) return E_FAIL;
    _roots.push_back(root);
    return S_OK;
}

HRESULT ZemOsmCloningService::Clone()
{
    if (_roots.empty()) return E_FAIL;
    _associations.clear();
    std::unordered_map<const ZemISpecObject*, ZemISpecObject*> copies;
    for (const ZemISpecObject_var& root : std::exchange(_roots, {}))
        for (ZemISpecObject* original : root->CollectSubtree())
            if (!copies.contains(original))
                copies[original] = _associations.emplace_back(original, CopyValues(*original)).second.Get();

    for (const auto& [original, copy] : _associations)
        for (int slot = 0; slot < std::ssize(original->_attributes); ++slot)
            for (int index = 0; ZemISpecObject * linked : original->LinksAt(slot)) {
                const auto copied = copies.find(linked);
                ZemISpecObject& target = copied == copies.end() ? *linked : *copied->second;
                copy->InsertLink(slot, index++, target, linked->IsOwnedBy(*original, slot));
            }
    return S_OK;
}

ZemISpecObject_var ZemOsmCloningService::CopyValues(const ZemISpecObject& original) const
{
    // Undo takes a new feature away as a whole, so its first values need no record.
    ZemISpecObject_var copy = original._startUp.Instanciate(_target);
    copy->_addedNames = original._addedNames;
    copy->_attributes.clear();
    for (int slot = 0; const ZemISpecObject::Attribute& attribute : original._attributes)
        copy->_attributes.push_back(
            {original.LinksAt(slot++).empty() ? attribute.value : ZemAttributeValue{}, attribute.type});
    return copy;
}

HRESULT ZemOsmCloningService::VisitAssociations(Visitor& visitor) const
{
    for (const auto& [original, copy] : _associations)
        if (const HRESULT result = visitor.Visit(original, copy); FAILED(result)) return result;
    return S_OK;
}
