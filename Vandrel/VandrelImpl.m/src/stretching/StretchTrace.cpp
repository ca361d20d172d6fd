/*
 * Defines the trace channel through which TraceStretch prints its lines.
 */
#include "stretching/StretchTrace.h"

const ZemTrace kStretchTrace{"ORV_Stretch", "Stretch operations", 0, "STDERR", 1024};
