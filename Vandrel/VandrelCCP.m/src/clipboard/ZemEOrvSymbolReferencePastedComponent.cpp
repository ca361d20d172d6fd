#include "ZemITamCCPPastedComponent.h"
#include "ZemOrvChecks.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"

/// A symbol reference has no activation of its own: that of its main representation stands for it.
class ZemEOrvSymbolReferencePastedComponent final : public ZemITamCCPPastedComponent {
public:
    bool IsToBeActivated() override { return true; }

    HRESULT ActivateAfterPaste() override
    {
        const ZemBaseUnknown_var main = MainRepresentationOf(this);
        if (!main) return E_UNEXPECTED;
        ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatch(main, this), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolReferencePastedComponent, ZemITamCCPPastedComponent, CodeExtension, "OrvSymbolReference");
