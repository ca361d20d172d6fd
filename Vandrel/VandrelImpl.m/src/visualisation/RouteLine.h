#pragma once

#include "ZemRep.h"

/// Draws the line through `points`, in view coordinates, cut open at the gaps of `route`; then the sign of each gap,
/// by the gap settings of the route. A line without any length draws nothing. E_UNEXPECTED, with a report, when the
/// gaps cannot be read.
HRESULT DrawLineWithGaps(const ZemBaseUnknown_var& route, const ZemListValZemMathPoint2D& points,
                         const ZemGraphicAttributeSet& attributes, Zem2DCustomRep& rep);
