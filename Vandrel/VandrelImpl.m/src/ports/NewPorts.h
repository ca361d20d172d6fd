#pragma once

// What the factories of ports, port references and route ends share.

#include "ZemHandle.h"

/// Gives a new port an empty main representation.
HRESULT GiveMainRepresentation(const ZemBaseUnknown_var& port);
