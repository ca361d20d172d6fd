#pragma once

// The vector constraints of a route as plain lines. A failure is reported, and is E_UNEXPECTED.

#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemMathLists.h"

struct ConstraintLine {
    ZemMathPoint2D origin;
    ZemMathVector2D direction;
    int segment = ZemIOrvRouteVectorConstraint::kNoSegment;
};

using ConstraintLines = ZemList<ConstraintLine>;

/// Whether a direction is exactly horizontal or vertical, as that of a new constraint must be.
inline bool IsAlongAxis(const ZemMathVector2D& direction)
{
    return std::fmod(direction.AngleTo({1, 0}), 90) == 0;
}

/// Appends the constraints of a route, in order. One that cannot be read is only reported.
HRESULT ReadConstraints(const ZemBaseUnknown_var& route, ZemList<ZemIOrvRouteVectorConstraint_var>& constraints);
HRESULT ReadConstraintLines(const ZemBaseUnknown_var& route, ConstraintLines& lines);

/// Gives a route one constraint per line, after those that it has or in their place. The route is not rebuilt.
HRESULT AppendConstraints(const ZemBaseUnknown_var& route, const ConstraintLines& lines);
HRESULT ReplaceConstraints(const ZemBaseUnknown_var& route, const ConstraintLines& lines);

/// The handle points and handle directions that the router takes.
ZemListValZemMathPoint2D OriginsOf(const ConstraintLines& lines, double scale = 1);
ZemListValZemMathVector2D DirectionsOf(const ConstraintLines& lines);
