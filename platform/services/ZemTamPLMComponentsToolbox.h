#pragma once

#include "ZemIContainer.h"

class ZemTamPLMComponentsToolbox {
public:
    /// What holds a feature in its document: its father, or its container while it has none. Null once it is deleted.
    static ZemBaseUnknown_var GetPLMRepresentation(const ZemISpecObject_var& feature)
    {
        if (!feature) return {};
        if (const ZemBaseUnknown_var father = feature->GetFather()) return father;
        return feature->GetFeatContainer();
    }
};
