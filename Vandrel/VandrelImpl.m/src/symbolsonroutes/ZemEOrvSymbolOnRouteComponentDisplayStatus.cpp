#include "ZemOrvComponentDisplayStatusAdapter.h"
#include "ZemRegistration.h"

/// A symbol on a route is always displayed.
class ZemEOrvSymbolOnRouteComponentDisplayStatus final : public ZemOrvComponentDisplayStatusAdapter {};

ZEM_REGISTER_BOA(ZemEOrvSymbolOnRouteComponentDisplayStatus, ZemIOrvComponentDisplayStatus, CodeExtension,
                 "OrvSymbolOnRoute");
