#include "ZemOrvRepresentedObjectAccessAdapter.h"

#include "PLMIOmbVirtualObjectDescriptorFactory.h"
#include "ZemDictionary.h"
#include "ZemIOrvRepresentedObjectAccessListener.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemOmbUniversalLinks.h"
#include "product/ProductAttributes.h"
#include "representations/Representations.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

namespace {

HRESULT RefuseList()
{
    ORV_REPORT_REFUSAL("This function must be overwrited");
    return E_NOTIMPL;
}

HRESULT CreateLink(const PLMIOmbVirtualObjectDescriptor_var& descriptor, ZemBaseUnknown_var& link)
{
    ORV_CHECK_CALL(descriptor->CheckValidity(), E_UNEXPECTED);
    ZemBaseUnknown_var object;
    ZemListPtrZemIPLMComponent path;
    descriptor->Bind(object);
    descriptor->GetPath(path);
    const ZemIPLMComponent_var component = descriptor->GetComponent();
    ORV_CHECK(object || component || !path.IsEmpty(), E_UNEXPECTED);
    ORV_CHECK_CALL(ZemOmbUniversalLinkFactory::Create(path, component, object, link), E_UNEXPECTED);
    return S_OK;
}

HRESULT Describe(const ZemBaseUnknown_var& linked, PLMIOmbVirtualObjectDescriptor_var& descriptor)
{
    const ZemBaseUnknown_var factory = ZemInstantiateComponent("PLMOmbVirtualObjectDescriptorFactory");
    ORV_PASS_FAILURE(
        ForwardChecked(factory.Get(), &PLMIOmbVirtualObjectDescriptorFactory::CreateDescriptor, linked, descriptor));
    ORV_CHECK_HANDLE(descriptor, E_UNEXPECTED);
    return S_OK;
}

/// The components whose texts speak for `object`: the symbols on it if it is a route, otherwise itself.
ZemListValZemBaseUnknown_var TextCarriersOf(const ZemBaseUnknown_var& object)
{
    ZemListValZemBaseUnknown_var carriers;
    if (const ZemIOrvRouteAccess_var route = object)
        route->GetSymbolsOnRoute(carriers);
    else if (ZemIOrvRepresentationSetAccess_var{object})
        carriers.Append(object);
    return carriers;
}

} // namespace

HRESULT ZemOrvRepresentedObjectAccessAdapter::SetRepresentedObject(const PLMIOmbVirtualObjectDescriptor_var& descriptor)
{
    ORV_CHECK_CALL(SetRepresentedObjectInternal(descriptor), E_UNEXPECTED);
    NotifyListeners({descriptor});
    return S_OK;
}

HRESULT ZemOrvRepresentedObjectAccessAdapter::GetRepresentedObject(PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                                                   LinkResolutionStatus* status)
{
    return GetRepresentedObjectInternal(descriptor, status);
}

HRESULT ZemOrvRepresentedObjectAccessAdapter::SetRepresentedObjects(const ZemListValZemBaseUnknown_var& objects)
{
    if (!CanStandFor(objects)) return E_INVALIDARG;
    ORV_CHECK_CALL(SetRepresentedObjectsInternal(objects), E_UNEXPECTED);
    NotifyListeners(objects);
    return S_OK;
}

HRESULT ZemOrvRepresentedObjectAccessAdapter::GetRepresentedObjects(ZemListValZemBaseUnknown_var& objects)
{
    ORV_CHECK_CALL(GetRepresentedObjectsInternal(objects), E_UNEXPECTED);
    return CanStandFor(objects) ? S_OK : E_FAIL;
}

HRESULT
ZemOrvRepresentedObjectAccessAdapter::SetRepresentedObjectInternal(const PLMIOmbVirtualObjectDescriptor_var& descriptor)
{
    const OrvAttribute stored{this, kRepresentedObject};
    if (!stored) return E_UNEXPECTED;
    if (!descriptor) return stored.Unset();

    ZemBaseUnknown_var link;
    ORV_PASS_FAILURE(CreateLink(descriptor, link));
    ORV_PASS_FAILURE(stored.SetObject(link));
    ORV_CHECK_CALL(ZemOsmExternalServices::Synchronize({this, kRepresentedObject}), E_UNEXPECTED);
    return S_OK;
}

HRESULT
ZemOrvRepresentedObjectAccessAdapter::GetRepresentedObjectInternal(PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                                                   LinkResolutionStatus* status)
{
    const ZemISpecAttrKey stored{this, kRepresentedObject};
    ORV_CHECK_HANDLE(stored, E_UNEXPECTED);
    if (!stored.HasValue()) return E_FAIL;

    ZemBaseUnknown_var linked;
    const HRESULT resolution = ZemOsmExternalServices::Resolve(stored, linked);
    if (status) ORV_CHECK_CALL(ZemOmbLinkStatusServices::GetLinkStatusFromRc(resolution, *status), E_UNEXPECTED);
    if (resolution == S_FALSE) {
        if (linked) ORV_REPORT_FALSE("Internal error");
        return E_FAIL;
    }
    return resolution == S_OK ? Describe(linked, descriptor) : resolution;
}

HRESULT ZemOrvRepresentedObjectAccessAdapter::SetRepresentedObjectsInternal(const ZemListValZemBaseUnknown_var&)
{
    return RefuseList();
}

HRESULT ZemOrvRepresentedObjectAccessAdapter::GetRepresentedObjectsInternal(ZemListValZemBaseUnknown_var&)
{
    return RefuseList();
}

/// Only a route stands for more than one object.
bool ZemOrvRepresentedObjectAccessAdapter::CanStandFor(const ZemListValZemBaseUnknown_var& objects)
{
    return objects.Size() <= 1 || ZemIOrvRoute_var{this};
}

void ZemOrvRepresentedObjectAccessAdapter::NotifyListeners(const ZemListValZemBaseUnknown_var& objects)
{
    for (const ZemIOrvRepresentationSetAccess_var carrier : TextCarriersOf(this)) {
        ZemListValZemBaseUnknown_var texts;
        if (FAILED(AppendMainContents(carrier, &ZemIOrvRepresentationAccess::GetTexts, texts))) continue;
        if (const ZemIOrvRepresentationAccess_var current = carrier->GetCurrentRepresentation())
            ORV_CHECK_CALL(current->GetTexts(texts));
        for (const ZemIOrvRepresentedObjectAccessListener_var listener : texts)
            if (listener) listener->RepresentedObjectChanged(this, objects);
    }
}
