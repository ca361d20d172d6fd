#pragma once

// Links from a document into the product structure. A link never changes, is stored in an attribute of the type
// `Object`, and is its own descriptor.

#include "PLMIOmbVirtualObjectDescriptor.h"
#include "ZemISpecObject.h"

class ZEM_EXPORT ZemOmbUniversalLinkFactory {
public:
    /// Any of the three may be left out. E_INVALIDARG when all are, or when the path has a hole.
    static HRESULT Create(const ZemListPtrZemIPLMComponent& path, const ZemIPLMComponent_var& component,
                          const ZemBaseUnknown_var& object, ZemBaseUnknown_var& link);
};

class ZEM_EXPORT ZemOsmExternalServices {
public:
    /// Follows the link in an attribute. S_FALSE, with `linked` null, when its target is gone; E_FAIL without a link.
    static HRESULT Resolve(const ZemISpecAttrKey& attribute, ZemBaseUnknown_var& linked);

    /// Confirms a link that was just stored; E_FAIL unless it leads somewhere.
    static HRESULT Synchronize(const ZemISpecAttrKey& attribute);
};

class ZEM_EXPORT ZemOmbRestrictedServicesForKVT {
public:
    /// The identifier of the link in an attribute of `owner`, unique in its document; E_FAIL without a link. A feature
    /// has only one such attribute, so this is the feature's own number.
    static HRESULT AttributeToRelationId(const ZemISpecObject_var& owner, const ZemISpecAttrKey& attribute,
                                         unsigned& identifier);
};
