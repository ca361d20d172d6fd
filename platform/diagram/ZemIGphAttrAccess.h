#pragma once

#include "ZemAttribute.h"
#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIGphAttrAccess);

/// The attributes of the metadata of a graph node, such as "Gph_Width".
class ZEM_EXPORT ZemIGphAttrAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIGphAttrAccess);

public:
    /// Both give E_FAIL for an unknown key.
    virtual HRESULT GetReal(const ZemAttributeName& key, double& value) = 0;
    virtual HRESULT SetReal(const ZemAttributeName& key, double value) = 0;
};
