#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "symbols/ComponentActivation.h"

/// An active route also observes the positioning of its view.
class ZemOrvRouteExtITamComponentActivation final : public ComponentActivation {
    /// A refresh that succeeds is done a second time, and that answer decides.
    HRESULT FinishActivation() override
    {
        const ZemIOrvRouteDescriptionAccess_var description = this;
        ORV_CHECK_HANDLE(description && SUCCEEDED(description->Refresh()), E_UNEXPECTED);
        return description->Refresh();
    }
};

ZEM_REGISTER_BOA(ZemOrvRouteExtITamComponentActivation, ZemITamComponentActivation, CodeExtension, "OrvRoute");
