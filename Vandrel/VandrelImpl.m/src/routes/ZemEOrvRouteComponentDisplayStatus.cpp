/*
 * Adds nothing to the adapter it derives from, so the inherited answers stand for a route.
 */
#include "ZemOrvComponentDisplayStatusAdapter.h"
#include "ZemRegistration.h"

/// A route is always displayed.
class ZemEOrvRouteComponentDisplayStatus final : public ZemOrvComponentDisplayStatusAdapter {};

ZEM_REGISTER_BOA(ZemEOrvRouteComponentDisplayStatus, ZemIOrvComponentDisplayStatus, CodeExtension, "OrvRoute");
