#pragma once

// Symbols with ports for tests.

#include "ZemHostPorts.h"
#include "ZemHostSymbols.h"
#include "ZemIOrvPortAccess.h"
#include "support/Sheet.h"

inline constexpr Vector kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};

/// The reference of a 20 x 10 box whose ports, at (-10, 0) and (10, 0), look outwards.
ZemBaseUnknown_var TwoPortReference(const Sheet& sheet);

/// An instance of such a reference.
struct TwoPortSymbol {
    TwoPortSymbol(const Sheet& sheet, Point position);

    ZemIOrvSymbol* operator->() const { return symbol.Get(); }

    ZemIOrvSymbol_var symbol;
    ZemIOrvPort_var left;
    ZemIOrvPort_var right;
};

/// Where the main connection point of a port is, in view coordinates.
Point InView(const ZemIOrvPort_var& port);

/// The main connection point of a port.
ZemIOrvConnectionPointAccess_var MainPointOf(const ZemIOrvPortAccess_var& port);

/// What is connected to a connection point, a port or a route end.
ZemListValZemBaseUnknown_var ConnectionsOf(const ZemIOrvConnectionPointAccess_var& point);
