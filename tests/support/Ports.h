#pragma once

// Symbols with ports for tests.

#include "ZemHostPorts.h"
#include "ZemHostSymbols.h"
#include "ZemIOrvPortAccess.h"
#include "support/Sheet.h"

/// The reference of a 20 x 10 box whose ports, at (-10, 0) and (10, 0), look outwards.
ZemBaseUnknown_var TwoPortReference(const Sheet& sheet);

/// An instance of such a reference, or of another whose first and last ports are on its left and its right.
struct TwoPortSymbol {
    TwoPortSymbol(const Sheet& sheet, Point position);
    TwoPortSymbol(const Sheet& sheet, Point position, const ZemBaseUnknown_var& reference);

    ZemIOrvSymbol* operator->() const { return symbol.Get(); }

    ZemIOrvSymbol_var symbol;
    ZemIOrvPort_var left;
    ZemIOrvPort_var right;
};

/// The placement of a symbol in its parent.
ZemMathTransformation2D PlacementOf(const ZemIOrvSymbol_var& symbol);

/// Where the main connection point of a port is, in view coordinates.
Point InView(const ZemIOrvPort_var& port);

/// The main connection point of a port.
ZemIOrvConnectionPointAccess_var MainPointOf(const ZemIOrvPortAccess_var& port);

/// Makes an unconnected port of the present kind one as an old document holds it: its own connection point, with the
/// direction and the position of its main one, and no connection points of its own.
void MakeOldPort(const ZemIOrvPortAccess_var& port);

/// What is connected to a connection point, a port or a route end.
Objects ConnectionsOf(const ZemIOrvConnectionPointAccess_var& point);
