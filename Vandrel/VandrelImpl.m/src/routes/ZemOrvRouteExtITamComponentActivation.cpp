#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"
#include "symbols/ComponentActivation.h"

/// An active route also observes the positioning of its view.
class ZemOrvRouteExtITamComponentActivation final : public ComponentActivation {
    HRESULT FinishActivation() override { return ForwardChecked(this, &ZemIOrvRouteDescriptionAccess::Refresh); }
};

ZEM_REGISTER_BOA(ZemOrvRouteExtITamComponentActivation, ZemITamComponentActivation, CodeExtension, "OrvRoute");
