#pragma once

#include "ZemIOrvPLMInformationAccess.h"

/// Reads the identity of a diagram object from its represented object. A derived class supplies `GetTypeName`.
class ZemOrvPLMInformationAccessAdapter : public ZemIOrvPLMInformationAccess {
public:
    HRESULT GetRelationId(ZemUnicodeString& identifier) override;
    HRESULT GetPLMType(ZemUnicodeString& name) override;
    HRESULT GetPLMComponent(const ZemBaseUnknown_var& object, ZemIPLMComponent_var& component) override;
};
