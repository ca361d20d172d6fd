#pragma once

#include "ZemIOrvPortAccess.h"
#include "ZemOrvChecks.h"

/// The port at the far side of a connection, from one of a port's connected components; null, with a report, when
/// that is no connection point of a port.
inline ZemIOrvPortAccess_var PortBehind(const ZemIOrvConnectionPointAccess_var& connected)
{
    ORV_CHECK_HANDLE(connected, {});
    ZemIOrvPortAccess_var port = connected->GetPort();
    ORV_CHECK_HANDLE(port, {});
    return port;
}
