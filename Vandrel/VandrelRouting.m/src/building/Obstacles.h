#pragma once

// What routes keep clear of, and by how much. A failure is reported, and is E_UNEXPECTED.

#include "ZemMathLists.h"
#include "placement/BoxCorners.h"

/// The routing properties of a view that path building uses.
struct RoutingValues {
    double routeWidth = 0;
    double extremityClearance = 0;
    double boxClearance = 0;

    /// How near to the box of a symbol a route counts as being in its way.
    double SymbolMargin() const { return boxClearance + routeWidth + 1; }
};

HRESULT ReadRoutingValues(const ZemBaseUnknown_var& view, RoutingValues& values);

/// The box of a symbol, with the symbol's place in its view.
class SymbolBox {
public:
    /// Fails for an object that has no placement or no box.
    HRESULT Read(const ZemBaseUnknown_var& symbol);

    /// Reads again only where the symbol stands in its view, for a box whose corners in the symbol's own frame still
    /// hold. Fails for a symbol that cannot be placed there.
    HRESULT ReadPlacement(const ZemBaseUnknown_var& symbol);

    /// The map from the symbol's own frame to view coordinates.
    const ZemMathTransformation2D& ToView() const { return _toView; }

    /// The four corners in view coordinates, moved out by `margin` in the symbol's own frame.
    ZemListValZemMathPoint2D Outline(double margin = 0) const { return OutlineOf(Grown(_corners, margin), _toView); }

private:
    BoxCorners _corners;
    ZemMathTransformation2D _toView;
};
