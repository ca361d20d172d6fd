#include "ZemOrvRouteContextElementAdapter.h"
#include "ZemRegistration.h"

/// Every symbol instance is an obstacle.
class ZemEOrvRouteContextElement final : public ZemOrvRouteContextElementAdapter {};

ZEM_REGISTER_BOA(ZemEOrvRouteContextElement, ZemIOrvRouteContextElement, CodeExtension, "OrvSymbolInstance");
