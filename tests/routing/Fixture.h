#pragma once

#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemMathBox2D.h"
#include "support/Ports.h"
#include "support/Routes.h"

#include <functional>
#include <string>

/// Two symbols whose ports face each other, at (10, 0) and (90, 0) in the view whatever its scale.
struct FacingSymbols : Sheet {
    explicit FacingSymbols(const SheetOptions& options = {});

    ZemIOrvRoute_var Connect(const ZemList<ZemMathLine2D>& lines = {}) const
    {
        return BuildRoute(*this, first.right, second.left, lines);
    }

    TwoPortSymbol first;
    TwoPortSymbol second;
};

inline ZemMathLine2D Horizontal(double y)
{
    return {{0, y}, kRight};
}

inline ZemMathLine2D Vertical(double x)
{
    return {{x, 0}, kUp};
}

inline ZemIOrvRouteAccess_var AccessOf(const ZemBaseUnknown_var& route)
{
    return route;
}

inline ZemIOrvRouteConstraintManager_var ConstraintManagerOf(const ZemBaseUnknown_var& route)
{
    return route;
}

Objects ConstraintsOf(const ZemBaseUnknown_var& route);

/// The segment of each constraint of a route.
ZemRawCollint ConstrainedSegmentsOf(const ZemBaseUnknown_var& route);

/// Gives a route a constraint on each of these segments, without rebuilding it.
void ConstrainSegments(const ZemBaseUnknown_var& route, const ZemRawCollint& segments);

/// Whether a path is orthogonal, and neither enters nor touches a box.
testing::AssertionResult Avoids(const Points& path, const ZemMathBox2D& box);

/// Whether an operation has failed with that code and made a report.
testing::AssertionResult IsRefused(Sheet& sheet, HRESULT result, HRESULT expected = E_UNEXPECTED);

/// Expects a route built among the routes that the view keeps to be built as among the view's routes read afresh.
void ExpectBuiltAsAmongRoutesReadAfresh(const Sheet& sheet, const ZemIOrvRoute_var& route, const std::string& edit);

/// Cuts the gaps of the whole view from nothing.
void CutAllGapsOf(const Sheet& sheet);

/// Stacks the routes at `port`'s main connection point 6 apart, evaluates the view's gaps and puts a symbol in the
/// middle of the first segment of `loose`, handing each edit's name and answer to `note`.
void StackCutAndPlaceOnRoute(const Sheet& sheet, const ZemIOrvPort_var& port, const ZemIOrvRoute_var& loose,
                             const std::function<void(const char*, HRESULT)>& note);
