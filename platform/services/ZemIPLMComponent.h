#pragma once

#include "ZemHandle.h"
#include "ZemUnicodeString.h"

#include <optional>

/// The fundamental kinds of components. The product structure may know further ones.
enum class ZemPLMCoreType { Reference, Instance, RepReference, RepInstance, Connection, Port };

struct ZemPLMType {
    ZemUnicodeString name;
    std::optional<ZemPLMCoreType> coreType;
};

ZEM_DECLARE_HANDLE(ZemIPLMComponent);

/// An element of the product structure.
class ZEM_EXPORT ZemIPLMComponent : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIPLMComponent);

public:
    /// `type` lives as long as the component.
    virtual HRESULT GetType(const ZemPLMType*& type) = 0;
};

using ZemListPtrZemIPLMComponent = ZemList<ZemIPLMComponent_var>;
