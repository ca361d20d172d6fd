/*
 * Symbol instances take their display status from ZemOrvComponentDisplayStatusAdapter, with
 * nothing added or changed.
 */
#include "ZemOrvComponentDisplayStatusAdapter.h"
#include "ZemRegistration.h"

class ZemEOrvSymbolInstanceComponentDisplayStatus final : public ZemOrvComponentDisplayStatusAdapter {};

ZEM_REGISTER_BOA(ZemEOrvSymbolInstanceComponentDisplayStatus, ZemIOrvComponentDisplayStatus, CodeExtension,
                 "OrvSymbolInstance");
