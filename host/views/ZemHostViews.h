#pragma once

#include "ZemIContainer.h"

namespace ZemHost {

/// A new, empty document. It closes when its last handle goes.
ZEM_EXPORT ZemIContainer_var CreateDocument();

/// A new view object with its root: at (0, 0), at scale 1, of data version 10.
ZEM_EXPORT ZemBaseUnknown_var CreateView(const ZemIContainer_var& document);

/// The root of a view object.
ZEM_EXPORT ZemBaseUnknown_var RootOf(const ZemBaseUnknown_var& view);

/// A new feature of a late type of the catalog, without a father; null when there is no such type.
ZEM_EXPORT ZemISpecObject_var CreateFeature(const ZemIContainer_var& document, std::string_view lateType);

} // namespace ZemHost
