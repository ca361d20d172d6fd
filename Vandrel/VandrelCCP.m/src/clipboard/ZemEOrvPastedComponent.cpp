/*
 * Asks for activation after every paste, then has the symbol services activate the component and
 * dispatch to its father. A failure there is reported and becomes E_UNEXPECTED, whatever its own
 * code was.
 */
#include "ZemITamCCPPastedComponent.h"
#include "ZemOrvChecks.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"

/// Activates a pasted component and announces it to its father.
class ZemEOrvPastedComponent final : public ZemITamCCPPastedComponent {
public:
    bool IsToBeActivated() override { return true; }

    HRESULT ActivateAfterPaste() override
    {
        ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatchToFather(this), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvPastedComponent, ZemITamCCPPastedComponent, CodeExtension, "OrvSymbolInstance", "Orv2DShape",
                 "OrvGroup", "OrvPortInstance");
