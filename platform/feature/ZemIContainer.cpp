#include "ZemIContainer.h"

ZemIContainer_var ZemIContainer::Create(std::string_view lateType)
{
    return ZemIContainer_var::Adopt(new ZemIContainer{lateType});
}

ZemIContainer::ZemIContainer(std::string_view lateType)
{
    ZemMetaClass* type = ZemMetaClass::Named(lateType);
    if (!type->GetParent()) type->Define(ENUMTypeOfClass::Implementation, MetaObject());
    SetLateType(type);
}

ZemIContainer::~ZemIContainer()
{
    // Handles and other containers may outlive this one, so no link may be left. Newest first keeps that linear.
    _history.Clear();
    const ZemList<ZemISpecObject_var> features = ListFeatures();
    for (int i = features.Size(); i >= 1; --i) features[i]->RemoveAllLinks();
    for (const ZemISpecObject_var& feature : features) feature->_container = nullptr;
}

ZemList<ZemISpecObject_var> ZemIContainer::ListFeatures() const
{
    ZemList<ZemISpecObject_var> features{_features};
    std::ranges::sort(features, {}, [](const ZemISpecObject_var& feature) { return feature->GetNumber(); });
    return features;
}

void ZemIContainer::Add(ZemISpecObject& feature)
{
    feature._number = ++_lastNumber;
    _history.RecordExistence(feature);
    Toggle(feature);
}

void ZemIContainer::Remove(ZemISpecObject& feature)
{
    _history.RecordExistence(feature);
    Toggle(feature);
}

void ZemIContainer::Toggle(ZemISpecObject& feature)
{
    if (feature.IsDeleted()) {
        feature._container = this;
        feature._indexInContainer = static_cast<unsigned>(_features.size());
        _features.push_back(ZemISpecObject_var::Share(&feature));
    } else {
        feature._container = nullptr;
        _features.back()->_indexInContainer = feature._indexInContainer;
        std::swap(_features[feature._indexInContainer], _features.back());
        _features.pop_back();
    }
}
