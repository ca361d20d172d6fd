#pragma once

// Routes that end at one connection point are stacked on a line across its direction, some distance ahead of it. Each
// has an offset along that line, positive to the left of the direction as seen in the frame of the port.

#include "ZemIOrvConnectionPointAccess.h"

/// The values of a connection point's "stack".
enum StackingMode { NotStacked = 0, StackedCentered = 1, StackedToTheLeft = 2, StackedToTheRight = 3 };

/// `NotStacked` also for a point without stacking data.
int StackingModeOf(const ZemBaseUnknown_var& connectionPoint);

/// The unit direction of a connection point in the frame of its port; the X axis when it has none.
ZemMathVector2D StackingDirectionOf(const ZemIOrvConnectionPointAccess_var& connectionPoint);

/// Removes the distance of that rank, if the connection point stacks its routes.
void DropStackingDistance(const ZemBaseUnknown_var& connectionPoint, int rank);
