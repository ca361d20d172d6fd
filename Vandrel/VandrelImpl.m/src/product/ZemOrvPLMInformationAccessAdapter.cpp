#include "product/ZemOrvPLMInformationAccessAdapter.h"

#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemOmbUniversalLinks.h"
#include "ZemTamFeatureServices.h"
#include "product/ProductAttributes.h"
#include "support/Forwarding.h"

namespace {

/// Null for a core type that is unknown here.
const char* NameOf(ZemPLMCoreType coreType)
{
    switch (coreType) {
    case ZemPLMCoreType::Reference: return "PLMCoreReference";
    case ZemPLMCoreType::Instance: return "PLMCoreInstance";
    case ZemPLMCoreType::RepReference: return "PLMCoreRepReference";
    case ZemPLMCoreType::RepInstance: return "PLMCoreRepInstance";
    case ZemPLMCoreType::Connection: return "PLMConnection";
    case ZemPLMCoreType::Port: return "PLMPort";
    }
    return nullptr;
}

HRESULT GetComponentOf(const PLMIOmbVirtualObjectDescriptor_var& descriptor, ZemIPLMComponent_var& component)
{
    ORV_CHECK_HANDLE(descriptor, E_UNEXPECTED);
    ZemBaseUnknown_var object;
    const HRESULT binding = descriptor->Bind(object);
    if (SUCCEEDED(binding)) {
        component = object;
        return S_OK;
    }

    ZemListPtrZemIPLMComponent path;
    ORV_CHECK_CALL(descriptor->GetPath(path), E_UNEXPECTED);
    if (path.IsEmpty()) return binding;
    component = path.Last();
    ORV_CHECK_HANDLE(component, E_UNEXPECTED);
    return S_OK;
}

} // namespace

HRESULT ZemOrvPLMInformationAccessAdapter::GetRelationId(ZemUnicodeString& identifier)
{
    if (!ZemISpecAttrAccess_var{this}) return S_FALSE;
    const ZemISpecAttrKey link = ZemTamFeatPropertiesServices::GetKey(this, kRepresentedObject);
    ORV_CHECK_HANDLE(link, E_UNEXPECTED);

    unsigned number = 0;
    ORV_PASS_FAILURE(ZemOmbRestrictedServicesForKVT::AttributeToRelationId(this, link, number));
    identifier = std::to_string(number);
    return S_OK;
}

HRESULT ZemOrvPLMInformationAccessAdapter::GetPLMType(ZemUnicodeString& name)
{
    ZemIPLMComponent_var component;
    if (const HRESULT result = GetPLMComponent(this, component); result != S_OK) return result;
    const ZemPLMType* type = nullptr;
    ORV_PASS_FAILURE(ForwardChecked(component.Get(), &ZemIPLMComponent::GetType, type));
    ORV_CHECK_POINTER(type && type->coreType, E_UNEXPECTED);

    const char* coreName = NameOf(*type->coreType);
    if (!coreName) return E_FAIL;
    name = coreName;
    return S_OK;
}

HRESULT ZemOrvPLMInformationAccessAdapter::GetPLMComponent(const ZemBaseUnknown_var& object,
                                                           ZemIPLMComponent_var& component)
{
    PLMIOmbVirtualObjectDescriptor_var descriptor;
    const HRESULT result =
        Forward(object.Get(), &ZemIOrvRepresentedObjectAccess::GetRepresentedObject, descriptor, nullptr);
    return result == S_OK ? GetComponentOf(descriptor, component) : result;
}
