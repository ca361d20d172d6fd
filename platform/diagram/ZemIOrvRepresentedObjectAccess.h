#pragma once

#include "PLMIOmbVirtualObjectDescriptor.h"
#include "ZemOmbLinkStatusServices.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvRepresentedObjectAccess);

/// Links a symbol, a port or a route to the object of the product structure that it stands for.
class ZEM_EXPORT ZemIOrvRepresentedObjectAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRepresentedObjectAccess);

public:
    /// A null descriptor removes the link. The listening texts are told.
    virtual HRESULT SetRepresentedObject(const PLMIOmbVirtualObjectDescriptor_var& descriptor) = 0;

    /// E_FAIL when there is no link, or its target is gone. `status` may be null.
    virtual HRESULT GetRepresentedObject(PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                         ZemOmbLinkStatusServices::LinkResolutionStatus* status) = 0;

    /// The list form, for extensions that supply it. Only a route may stand for several objects.
    virtual HRESULT SetRepresentedObjects(const ZemListValZemBaseUnknown_var& objects) = 0;
    virtual HRESULT GetRepresentedObjects(ZemListValZemBaseUnknown_var& objects) = 0;
};

template <class Extension>
class ZemIOrvRepresentedObjectAccessTie final : public ZemTie<ZemIOrvRepresentedObjectAccess, Extension> {
    HRESULT SetRepresentedObject(const PLMIOmbVirtualObjectDescriptor_var& descriptor) override
    {
        return this->Target().SetRepresentedObject(descriptor);
    }
    HRESULT GetRepresentedObject(PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                 ZemOmbLinkStatusServices::LinkResolutionStatus* status) override
    {
        return this->Target().GetRepresentedObject(descriptor, status);
    }
    HRESULT SetRepresentedObjects(const ZemListValZemBaseUnknown_var& objects) override
    {
        return this->Target().SetRepresentedObjects(objects);
    }
    HRESULT GetRepresentedObjects(ZemListValZemBaseUnknown_var& objects) override
    {
        return this->Target().GetRepresentedObjects(objects);
    }
};
