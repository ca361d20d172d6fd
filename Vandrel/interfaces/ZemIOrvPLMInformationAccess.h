#pragma once

#include "ZemHandle.h"
#include "ZemIPLMComponent.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIOrvPLMInformationAccess);

/// The identity of a symbol, a port or a route for the product structure.
class VANDREL_EXPORT ZemIOrvPLMInformationAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPLMInformationAccess);

public:
    /// The number of the link to its represented object, in decimal.
    virtual HRESULT GetRelationId(ZemUnicodeString& identifier) = 0;

    /// "OrvSymbol", "OrvPort" or "OrvRoute".
    virtual HRESULT GetTypeName(ZemUnicodeString& name) = 0;

    /// The name of the core type of its represented object; E_FAIL when it has none, or one of an unknown type.
    virtual HRESULT GetPLMType(ZemUnicodeString& name) = 0;

    /// The component that `object` stands for; the last one of its path when the represented object cannot be bound.
    virtual HRESULT GetPLMComponent(const ZemBaseUnknown_var& object, ZemIPLMComponent_var& component) = 0;
};
