#pragma once

#include "moving/MoveContext.h"

/// Writes the elements that the manager lists as `impacted` back into their features. `transformation` is the move as
/// the caller gave it for `moved`. On failure: a report and E_UNEXPECTED, and what is written stays.
HRESULT WriteBack(MoveContext& context, const ZemRawCollint& impacted, const ZemListValZemBaseUnknown_var& moved,
                  const ZemMathTransformation2D& transformation);
