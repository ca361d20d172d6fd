#include "ZemOrvRepresentedObjectAccessAdapter.h"
#include "ZemRegistration.h"

/// Symbols, ports and routes each stand for at most one object.
class ZemEOrvRepresentedObjectAccess final : public ZemOrvRepresentedObjectAccessAdapter {};

ZEM_REGISTER_TIE(ZemEOrvRepresentedObjectAccess, ZemIOrvRepresentedObjectAccess, CodeExtension, "OrvSymbolInstance",
                 "OrvPortInstance", "OrvRoute");
