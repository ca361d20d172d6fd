#pragma once

#include "ZemIOrvPort.h"

namespace ZemHost {

/// Gives a symbol reference, a symbol or a route a port; null on failure, which leaves the owner as it was. Both values
/// are in the owner's frame, and `direction` is the one in which routes leave.
ZEM_EXPORT ZemIOrvPort_var AddPort(const ZemBaseUnknown_var& owner, const ZemMathPoint2D& position,
                                   const ZemMathVector2D& direction, ZemOrvPortVisuType look = OrvPortGeometries);

/// The ports of a symbol reference, a symbol or a route, in the order of their creation.
ZEM_EXPORT ZemList<ZemIOrvPort_var> PortsOf(const ZemBaseUnknown_var& owner);

} // namespace ZemHost
