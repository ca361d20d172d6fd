/*
 * Gives the component types named in the registration the behaviour of ComponentActivation, with
 * its FinishActivation left as the default that does nothing.
 */
#include "ZemRegistration.h"
#include "symbols/ComponentActivation.h"

class ZemOrvComponentExtITamComponentActivation final : public ComponentActivation {};

ZEM_REGISTER_BOA(ZemOrvComponentExtITamComponentActivation, ZemITamComponentActivation, CodeExtension,
                 "OrvCompInstance", "Orv2DShape", "OrvRepresentation", "OrvComplementaryRepresentation",
                 "OrvStretchBoundary", "OrvGroup");
