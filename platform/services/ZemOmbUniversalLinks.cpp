#include "ZemOmbUniversalLinks.h"

#include "PLMIOmbVirtualObjectDescriptorFactory.h"
#include "ZemRegistration.h"

namespace {

/// Null once the target is gone, also when it is a feature that has been deleted.
ZemBaseUnknown_var Follow(const ZemWeakHandle& target)
{
    const ZemBaseUnknown_var object = target.Lock();
    const ZemISpecObject_var feature = object;
    return feature && feature->IsDeleted() ? nullptr : object;
}

class UniversalLink final : public PLMIOmbVirtualObjectDescriptor {
public:
    UniversalLink(const ZemListPtrZemIPLMComponent& path, const ZemBaseUnknown_var& component,
                  const ZemBaseUnknown_var& object)
        : _component{component}, _object{object}
    {
        for (const ZemIPLMComponent_var& step : path) _path.emplace_back(step);
    }

    HRESULT CheckValidity() override
    {
        const auto isGone = [](const ZemWeakHandle& target) { return target != ZemWeakHandle{} && !Follow(target); };
        return isGone(_object) || isGone(_component) || std::ranges::any_of(_path, isGone) ? E_FAIL : S_OK;
    }

    HRESULT Bind(ZemBaseUnknown_var& object) override
    {
        object = Follow(_object);
        return object ? S_OK : E_FAIL;
    }

    HRESULT GetPath(ZemListPtrZemIPLMComponent& path) override
    {
        path.RemoveAll();
        for (const ZemWeakHandle& step : _path) path.Append(Follow(step));
        return path.Contains(ZemIPLMComponent_var{}) ? E_FAIL : S_OK;
    }

    ZemIPLMComponent_var GetComponent() override { return Follow(_component); }

private:
    std::vector<ZemWeakHandle> _path;
    ZemWeakHandle _component;
    ZemWeakHandle _object;
};

} // namespace

class PLMOmbVirtualObjectDescriptorFactory final : public ZemBaseUnknown {
public:
    HRESULT CreateDescriptor(const ZemBaseUnknown_var& linked, PLMIOmbVirtualObjectDescriptor_var& descriptor)
    {
        ZemBaseUnknown_var link = PLMIOmbVirtualObjectDescriptor_var{linked};
        const HRESULT result = link ? S_OK : ZemOmbUniversalLinkFactory::Create({}, nullptr, linked, link);
        descriptor = link;
        return result;
    }
};

ZEM_REGISTER_CREATABLE(PLMOmbVirtualObjectDescriptorFactory, PLMIOmbVirtualObjectDescriptorFactory);

HRESULT ZemOmbUniversalLinkFactory::Create(const ZemListPtrZemIPLMComponent& path,
                                           const ZemIPLMComponent_var& component, const ZemBaseUnknown_var& object,
                                           ZemBaseUnknown_var& link)
{
    if ((path.IsEmpty() && !component && !object) || path.Contains(ZemIPLMComponent_var{})) return E_INVALIDARG;
    link = ZemMake<UniversalLink>(path, component, object);
    return S_OK;
}

HRESULT ZemOsmExternalServices::Resolve(const ZemISpecAttrKey& attribute, ZemBaseUnknown_var& linked)
{
    const PLMIOmbVirtualObjectDescriptor_var link = attribute.GetObject();
    if (!link) return E_FAIL;
    linked = SUCCEEDED(link->CheckValidity()) ? link : nullptr;
    return linked ? S_OK : S_FALSE;
}

HRESULT ZemOsmExternalServices::Synchronize(const ZemISpecAttrKey& attribute)
{
    ZemBaseUnknown_var linked;
    return Resolve(attribute, linked) == S_OK ? S_OK : E_FAIL;
}

HRESULT ZemOmbRestrictedServicesForKVT::AttributeToRelationId(const ZemISpecObject_var& owner,
                                                              const ZemISpecAttrKey& attribute, unsigned& identifier)
{
    if (!owner || !attribute.GetObject()) return E_FAIL;
    identifier = owner->GetNumber();
    return S_OK;
}
