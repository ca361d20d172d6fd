#pragma once

#include "ZemIOrvPortAccess.h"

/// Breaks every connection of a port that is about to go. The routes that ended on it keep their place and direction.
HRESULT ReleasePort(const ZemIOrvPortAccess_var& port);
