#include "ZemOrvComponentDisplayStatusAdapter.h"
#include "ZemRegistration.h"

/// A port is always displayed.
class ZemEOrvPortInstanceComponentDisplayStatus final : public ZemOrvComponentDisplayStatusAdapter {};

ZEM_REGISTER_BOA(ZemEOrvPortInstanceComponentDisplayStatus, ZemIOrvComponentDisplayStatus, CodeExtension,
                 "OrvPortInstance");
