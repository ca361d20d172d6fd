#pragma once

#include "ZemIOrvSymbolAccess.h"
#include "stretching/ZemOrvStretchMediator.h"

/// Cuts the negative value of a mediator short, so that the moving boundary stops before what cannot give way: the
/// rigid shapes, texts and ports that stay, and the symbol's origin when it lies between the boundaries. S_FALSE when
/// the shrink cannot be made at all; E_UNEXPECTED, with a report, on failure.
HRESULT LimitShrink(ZemIOrvSymbolAccess& symbol, ZemOrvStretchMediator& mediator);
