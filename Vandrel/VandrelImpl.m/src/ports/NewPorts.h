#pragma once

// What the factories of ports, port references and route ends share.

#include "ZemHandle.h"

/// Gives a new port an empty main representation.
HRESULT GiveMainRepresentation(const ZemBaseUnknown_var& port);

/// Activates a new port, and announces it as a child of its owner.
HRESULT ActivateAndNotify(const ZemBaseUnknown_var& port, const ZemBaseUnknown_var& owner);
