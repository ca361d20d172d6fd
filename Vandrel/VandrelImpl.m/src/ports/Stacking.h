#pragma once

// Routes that end at one connection point are stacked on a line across its direction, some distance ahead of it. Each
// has an offset along that line, positive to the left of the direction as seen in the frame of the port.

#include "ZemIOrvConnectionPointAccess.h"

#include <optional>

/// The values of a connection point's "stack".
enum StackingMode { NotStacked = 0, StackedCentered = 1, StackedToTheLeft = 2, StackedToTheRight = 3 };

/// `NotStacked` also for a point without stacking data.
int StackingModeOf(const ZemBaseUnknown_var& connectionPoint);

/// The unit direction of a connection point in the frame of its port; the X axis when it has none.
ZemMathVector2D StackingDirectionOf(const ZemIOrvConnectionPointAccess_var& connectionPoint);

/// Removes the distance of that rank, if the connection point stacks its routes.
void DropStackingDistance(const ZemBaseUnknown_var& connectionPoint, int rank);

/// The offset of a route end at a connection point, when the point stacks its routes and has one for the end.
std::optional<double> StackingDistanceOf(const ZemIOrvConnectionPointAccess_var& connectionPoint,
                                         const ZemBaseUnknown_var& end);

/// Where the slot at `offset` lies in the frame of a connection point: its stacking distance ahead, and `offset` to the
/// left.
ZemMathPoint2D StackingPointAt(const ZemIOrvConnectionPointAccess_var& connectionPoint, double offset);

/// Gives a route end that has come last to a connection point the offset of one that has left it, so that it takes
/// that one's slot. Nothing when the point does not stack, or when another end lacks an offset too.
void TakeOverStackingDistance(const ZemIOrvConnectionPointAccess_var& connectionPoint, const ZemBaseUnknown_var& end,
                              double distance);
