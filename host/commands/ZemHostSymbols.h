#pragma once

#include "ZemIContainer.h"
#include "ZemIOrvSymbol.h"

namespace ZemHost {

/// A new symbol reference without shapes or ports.
ZEM_EXPORT ZemBaseUnknown_var CreateSymbolReference(const ZemIContainer_var& document);

/// A new symbol reference that is drawn as a rectangle about its origin, and has no ports yet. Null, leaving nothing
/// behind, for a size that is not finite.
ZEM_EXPORT ZemBaseUnknown_var CreateBoxReference(const ZemIContainer_var& document, double width, double height);

/// Places a copy of `reference`, or a graph node when that is null or graph node properties (which the node then
/// holds), in a view or a view root. Null when the reference is deleted or none of these, or the target is neither,
/// and nothing is placed: a group takes its members through the group manager only.
ZEM_EXPORT ZemIOrvSymbol_var PlaceSymbol(const ZemBaseUnknown_var& target, const ZemBaseUnknown_var& reference,
                                         const ZemMathPoint2D& position);

} // namespace ZemHost
