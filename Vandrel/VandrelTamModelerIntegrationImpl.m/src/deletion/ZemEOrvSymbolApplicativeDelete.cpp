#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"
#include "deletion/PortRelease.h"

/// Disconnects the ports of a symbol, and deletes it even if one of them fails.
class ZemEOrvSymbolApplicativeDelete final : public ZemTamSpecsApplicativeDeleteAdapter {
public:
    HRESULT ApplicativeDelete() override
    {
        const ZemIOrvSymbolAccess_var symbol = this;
        ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
        for (const ZemBaseUnknown_var& port : symbol->GetPorts()) ReleasePort(port);
        ORV_CHECK_CALL(ZemTamSpecsApplicativeDeleteAdapter::ApplicativeDelete(), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolApplicativeDelete, ZemITamApplicativeDelete, CodeExtension, "OrvSymbolInstance");
