#pragma once

// What routes keep clear of, and by how much. Outlines are in view coordinates.

#include "ZemHandle.h"
#include "ZemMathLists.h"

/// The routing properties of a view that path building uses.
struct RoutingValues {
    double routeWidth = 0;
    double extremityClearance = 0;
    double boxClearance = 0;

    /// How near to the box of a symbol a route counts as being in its way.
    double SymbolMargin() const { return boxClearance + routeWidth + 1; }
};

/// E_UNEXPECTED, with a report, when the view does not answer them.
HRESULT ReadRoutingValues(const ZemBaseUnknown_var& view, RoutingValues& values);

/// The four corners of a symbol's box, moved out by `margin` in the symbol's own frame.
/// E_UNEXPECTED, with a report, for an object that has no placement or no box.
HRESULT ReadOutlineInView(const ZemBaseUnknown_var& symbol, double margin, ZemListValZemMathPoint2D& outline);
