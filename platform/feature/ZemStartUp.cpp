#include "ZemStartUp.h"

#include <map>

namespace {

std::map<std::string, const ZemStartUp*, std::less<>>& StartUps()
{
    static std::map<std::string, const ZemStartUp*, std::less<>> startUps;
    return startUps;
}

} // namespace

ZemStartUp::ZemStartUp(const char* lateType, const char* parent, std::vector<Attribute> attributes,
                       const char* otherKind)
    : _lateType{ZemMetaClass::Named(lateType)}, _ownAttributes{std::move(attributes)}
{
    _lateType->Define(ENUMTypeOfClass::Implementation,
                      parent ? ZemMetaClass::Named(parent) : ZemISpecObject::MetaObject());
    if (otherKind) _lateType->AddKind(otherKind);
    StartUps()[lateType] = this;
}

const ZemStartUp* ZemStartUp::Find(std::string_view lateType)
{
    const auto found = StartUps().find(lateType);
    return found == StartUps().end() ? nullptr : found->second;
}

ZemISpecObject_var ZemStartUp::Instanciate(const ZemIContainer_var& container) const
{
    if (!container) return {};
    auto feature = ZemISpecObject_var::Adopt(new ZemISpecObject{*this});
    container->Add(*feature);
    return feature;
}

const std::vector<ZemStartUp::Attribute>& ZemStartUp::GetAttributes() const
{
    if (!_attributes.empty()) return _attributes;
    if (const ZemStartUp* parent = Find(_lateType->GetParent()->IsA())) {
        _attributes = parent->GetAttributes();
        _slots = parent->_slots;
    }
    for (const Attribute& attribute : _ownAttributes) {
        const ZemAttributeName& name = attribute.definition.name;
        if (const int inherited = FindSlot(name); inherited >= 0) {
            _attributes[inherited] = attribute;
            continue;
        }
        _slots.resize(std::max(_slots.size(), name.GetIndex() + 1), -1);
        _slots[name.GetIndex()] = static_cast<int>(_attributes.size());
        _attributes.push_back(attribute);
    }
    return _attributes;
}

ZemOsmSUHandler::ZemOsmSUHandler(std::string_view startUp, std::string_view /*client*/, std::string_view /*catalog*/)
    : _startUp{ZemStartUp::Find(startUp)}
{
}

HRESULT ZemOsmSUHandler::Instanciate(ZemISpecObject_var& feature, const ZemIContainer_var& container) const
{
    feature = _startUp ? _startUp->Instanciate(container) : nullptr;
    return feature ? S_OK : E_FAIL;
}

const ZemStartUp* FindStartUp(std::string_view lateType, const ZemIContainer_var& container)
{
    return container ? ZemStartUp::Find(lateType) : nullptr;
}
