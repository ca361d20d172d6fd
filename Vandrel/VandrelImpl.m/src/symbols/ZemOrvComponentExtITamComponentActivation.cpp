#include "ZemITamComponentActivation.h"
#include "ZemOrvChecks.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "support/Features.h"

/// Connects a component's father to its events, and disconnects it.
class ZemOrvComponentExtITamComponentActivation final : public ZemITamComponentActivation {
public:
    HRESULT Activate() override
    {
        if (std::exchange(_isActive, true)) return S_OK;
        const HRESULT result = TellFather(ZemOrvSymbolServices::ConnectToModelEvents);
        _isActive = SUCCEEDED(result);
        return result;
    }

    HRESULT Deactivate() override
    {
        return std::exchange(_isActive, false) ? TellFather(ZemOrvSymbolServices::DeconnectFromModelEvents) : S_OK;
    }

private:
    HRESULT TellFather(HRESULT (*changeConnection)(const ZemBaseUnknown_var& father,
                                                   const ZemBaseUnknown_var& component))
    {
        const ZemISpecObject_var father = FatherOf(this);
        ORV_CHECK_HANDLE(father, E_UNEXPECTED);
        ORV_CHECK_CALL(changeConnection(father, this), E_UNEXPECTED);
        return S_OK;
    }

    bool _isActive = false;
};

ZEM_REGISTER_BOA(ZemOrvComponentExtITamComponentActivation, ZemITamComponentActivation, CodeExtension,
                 "OrvCompInstance", "Orv2DShape", "OrvRepresentation", "OrvComplementaryRepresentation",
                 "OrvStretchBoundary", "OrvGroup");
