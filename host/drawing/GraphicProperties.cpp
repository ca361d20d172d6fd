#include "ZemIVisProperties.h"
#include "ZemRegistration.h"

/// The graphic properties that the library leaves to the host.
class ZemHostVisProperties final : public ZemExtIVisProperties {};

ZEM_REGISTER_TIE(ZemHostVisProperties, ZemIVisProperties, DataExtension, "Orv2DShape", "GolAnnotation",
                 "OrvRepresentation", "OrvComplementaryRepresentation");
