#include "ZemIModelEvents.h"
#include "ZemRegistration.h"

/// Diagram objects pass their events on as the platform does.
class ZemEOrvSymbolModelEvents final : public ZemExtIModelEvents {};

ZEM_REGISTER_TIE(ZemEOrvSymbolModelEvents, ZemIModelEvents, DataExtension, "OrvCompInstance", "OrvPortReference",
                 "OrvRoute", "OrvRepresentation", "OrvComplementaryRepresentation", "Orv2DShape", "OrvStretchBoundary",
                 "OrvGroup");
