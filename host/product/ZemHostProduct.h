#pragma once

// The product structure that diagram objects stand for. It lives outside the documents, for as long as its user holds
// it.

#include "PLMIOmbVirtualObjectDescriptor.h"

namespace ZemHost {

ZEM_EXPORT ZemIPLMComponent_var CreateProductComponent(ZemPLMType type);

/// Designates an object, the end of a path of components, or an object at the end of a path; null for neither.
ZEM_EXPORT PLMIOmbVirtualObjectDescriptor_var Designate(const ZemBaseUnknown_var& object,
                                                        const ZemListPtrZemIPLMComponent& path = {});

} // namespace ZemHost
