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

/// Appends all symbols of a view, the members of its groups included.
HRESULT ReadSymbolsOfView(const ZemBaseUnknown_var& view, ZemListValZemBaseUnknown_var& symbols);

/// The corners of a box, each moved out by `margin` on both axes.
BoxCorners Grown(const BoxCorners& box, double margin);

/// The corners of a box counter-clockwise from the lower left, each mapped by `map`.
ZemListValZemMathPoint2D OutlineOf(const BoxCorners& box, const ZemMathTransformation2D& map = {});

/// The box of an object in its own frame; one without area is widened, so that it can be an obstacle.
BoxCorners SolidBoxOf(ZemIOrvBoundingBoxAccess& object);

/// The box of a symbol, with the symbol's place in its view.
class SymbolBox {
public:
    /// Fails for an object that has no placement or no box.
    HRESULT Read(const ZemBaseUnknown_var& symbol);

    /// The four corners in view coordinates, moved out by `margin` in the symbol's own frame.
    ZemListValZemMathPoint2D Outline(double margin = 0) const { return OutlineOf(Grown(_corners, margin), _toView); }

private:
    BoxCorners _corners;
    ZemMathTransformation2D _toView;
};
