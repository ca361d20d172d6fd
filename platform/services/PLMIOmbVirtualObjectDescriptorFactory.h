#pragma once

#include "PLMIOmbVirtualObjectDescriptor.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptorFactory);

/// Answered by the component "PLMOmbVirtualObjectDescriptorFactory".
class ZEM_EXPORT PLMIOmbVirtualObjectDescriptorFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(PLMIOmbVirtualObjectDescriptorFactory);

public:
    /// The descriptor of an object, or of what a universal link leads to. E_INVALIDARG for a null handle.
    virtual HRESULT CreateDescriptor(const ZemBaseUnknown_var& linked,
                                     PLMIOmbVirtualObjectDescriptor_var& descriptor) = 0;
};

template <class Extension>
class PLMIOmbVirtualObjectDescriptorFactoryTie final : public ZemTie<PLMIOmbVirtualObjectDescriptorFactory, Extension> {
    HRESULT CreateDescriptor(const ZemBaseUnknown_var& linked, PLMIOmbVirtualObjectDescriptor_var& descriptor) override
    {
        return this->Target().CreateDescriptor(linked, descriptor);
    }
};
