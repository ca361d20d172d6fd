#pragma once

#include "ZemIParmPublisher.h"
#include "ZemISpecObject.h"

/// The knowledge engine's base of extensions. It implements `ZemIParmPublisher` on a list of children of the feature.
class ZEM_EXPORT ZemQorInstanceAdapter : public ZemBaseUnknown {
public:
    HRESULT AppendElement(const ZemBaseUnknown_var& parameter);
    HRESULT RemoveElement(const ZemBaseUnknown_var& parameter) { return CompAttrKey().RemoveLink(parameter); }
    bool AllowUserAppend() { return static_cast<bool>(CompAttrKey()); }
    ZemIContainer_var GetFactory();
    void VisitChildren(const ZemParmVisitor& visit);

private:
    /// The list that holds the published parameters; without one, nothing can be published.
    virtual ZemISpecAttrKey CompAttrKey() { return {}; }
};
