#pragma once

#include "moving/MoveContext.h"

/// Selects loaded elements in the manager. A route moves whole when both its ends move: then its segments are
/// selected, and the symbols on it are appended, once, to `symbolsOnRoutes`. E_UNEXPECTED, with a report, on failure.
HRESULT SelectElements(MoveContext& context, const ZemListValZemBaseUnknown_var& elements,
                       ZemListValZemBaseUnknown_var& symbolsOnRoutes);
