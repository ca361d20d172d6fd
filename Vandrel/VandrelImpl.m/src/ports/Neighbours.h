#pragma once

#include "ZemIOrvPortAccess.h"

/// The port at the far side of a connection, from one of a port's connected components; null, with a report, when
/// that is no connection point of a port.
ZemIOrvPortAccess_var PortBehind(const ZemIOrvConnectionPointAccess_var& connected);

/// What lies at the far side of a port's connections, in the order of connection. Both append, and give E_UNEXPECTED,
/// with a report, on failure.
HRESULT CollectRouteEndsAtPort(const ZemIOrvPortAccess_var& port, ZemListValZemBaseUnknown_var& ends);
HRESULT CollectLinkedPorts(const ZemIOrvPortAccess_var& port, ZemListValZemBaseUnknown_var& ports);

/// The other symbols that are joined to one port to port, directly or not; none when they form a ring.
ZemListValZemBaseUnknown_var CollectConnectedSymbols(const ZemBaseUnknown_var& symbol);

/// The symbols that follow a port when it moves on its own: those joined to it, and all joined to them beyond except by
/// way of the port.
ZemListValZemBaseUnknown_var CollectSymbolsFollowing(const ZemIOrvPortAccess_var& port);

/// Whether a walk over the symbols that an edit of a symbol, or of a port, carries along meets one of them twice, as
/// in a ring of joins or where two symbols are joined twice, and so comes back empty. A neighbour joined to several
/// connection points of a moved port is met once from each, and follows the port all the same.
bool CarriesARing(const ZemBaseUnknown_var& component);
