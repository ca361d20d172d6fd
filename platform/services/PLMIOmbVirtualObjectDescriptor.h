#pragma once

#include "ZemHandle.h"
#include "ZemIPLMComponent.h"

ZEM_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

/// Designates something in the product structure, by any of: a path of components down to it, the component that holds
/// it, and the object itself. It keeps none of them alive.
class ZEM_EXPORT PLMIOmbVirtualObjectDescriptor : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(PLMIOmbVirtualObjectDescriptor);

public:
    /// E_FAIL once any of the three is gone.
    virtual HRESULT CheckValidity() = 0;

    /// E_FAIL when no object is designated, or it is gone.
    virtual HRESULT Bind(ZemBaseUnknown_var& object) = 0;

    /// E_FAIL when a component of the path is gone.
    virtual HRESULT GetPath(ZemListPtrZemIPLMComponent& path) = 0;
    virtual ZemIPLMComponent_var GetComponent() = 0;
};
