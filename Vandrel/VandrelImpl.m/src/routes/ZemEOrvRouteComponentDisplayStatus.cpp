#include "ZemOrvComponentDisplayStatusAdapter.h"
#include "ZemRegistration.h"

class ZemEOrvRouteComponentDisplayStatus final : public ZemOrvComponentDisplayStatusAdapter {};

ZEM_REGISTER_BOA(ZemEOrvRouteComponentDisplayStatus, ZemIOrvComponentDisplayStatus, CodeExtension, "OrvRoute");
