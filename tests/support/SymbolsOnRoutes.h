#pragma once

// Symbols on routes for tests.

#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "support/Sheet.h"

#include <gtest/gtest.h>

/// The symbols that a route carries, in its order.
inline Objects SymbolsOn(const ZemIOrvRouteAccess_var& route)
{
    Objects symbols;
    EXPECT_EQ(route->GetSymbolsOnRoute(symbols), S_OK);
    return symbols;
}

/// Where a symbol on a route is drawn: the placement that it computes from its route.
inline ZemMathTransformation2D Drawn(const ZemIOrvSymbolOnRouteAccess_var& symbol)
{
    ZemMathTransformation2D matrix;
    EXPECT_EQ(symbol->ComputePosition(matrix), S_OK);
    return matrix;
}
