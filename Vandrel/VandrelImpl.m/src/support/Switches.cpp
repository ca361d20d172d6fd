/*
 * Sets each switch from the mere presence of an environment variable, so a value of 0 also turns
 * it on. Static initializers in other source files may run earlier and read false.
 */
#include "support/Switches.h"

#include "ZemEnvironment.h"

const bool OrvSwitches::kEditorPicking = ZemGetEnv("ZEM_ORV_EDITOR") != nullptr;
const bool OrvSwitches::kShowGroupBoxes = ZemGetEnv("ZEM_ORV_SHOW_GROUP_BB") != nullptr;
const bool OrvSwitches::kShowRouteConstraints = ZemGetEnv("ZEM_ORV_SHOW_ROUTE_CONSTRAINTS") != nullptr;
const bool OrvSwitches::kShowStretchBoundaries = ZemGetEnv("ORVSYMBOL_STRETCH_BOUNDARY_DISPLAY") != nullptr;
const bool OrvSwitches::kAutoRouting = ZemGetEnv("ZEM_ORV_AUTO_ROUTING") != nullptr;
const bool OrvSwitches::kNoStretch = ZemGetEnv("ORVSYMB_SCALE") != nullptr;
