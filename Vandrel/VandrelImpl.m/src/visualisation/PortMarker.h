#pragma once

#include "ZemIOrvPort.h"
#include "visualisation/Drawing.h"

/// A bag with the marker of that `ZemOrvPortVisuType` at the connection point of the port, in the port's frame. Null,
/// with a report, on failure.
BagPtr BuildPortMarker(const ZemIOrvPort_var& port, int visuType);
