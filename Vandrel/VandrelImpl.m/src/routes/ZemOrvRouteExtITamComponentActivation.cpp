#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemITamComponentActivation.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "support/Features.h"
#include "support/Forwarding.h"

/// An active route is heard by its father, and observes the positioning of its view.
class ZemOrvRouteExtITamComponentActivation final : public ZemITamComponentActivation {
public:
    HRESULT Activate() override
    {
        if (_isActive) return S_OK;
        ORV_CHECK_CALL(ZemOrvSymbolServices::ConnectToModelEvents(FatherOf(this), this), E_UNEXPECTED);
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvRouteDescriptionAccess::Refresh));
        _isActive = true;
        return S_OK;
    }

    HRESULT Deactivate() override
    {
        if (!std::exchange(_isActive, false)) return S_OK;
        ORV_CHECK_CALL(ZemOrvSymbolServices::DeconnectFromModelEvents(FatherOf(this), this), E_UNEXPECTED);
        return S_OK;
    }

private:
    bool _isActive = false;
};

ZEM_REGISTER_BOA(ZemOrvRouteExtITamComponentActivation, ZemITamComponentActivation, CodeExtension, "OrvRoute");
