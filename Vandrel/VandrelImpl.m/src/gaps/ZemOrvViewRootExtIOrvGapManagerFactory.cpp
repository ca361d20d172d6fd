#include "ZemIOrvGapManagerFactory.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "support/Features.h"

/// Makes a gap manager in the container of the view root and hands it to the root's symbol set.
class ZemOrvViewRootExtIOrvGapManagerFactory final : public ZemBaseUnknown {
public:
    ZemIOrvGapPropertiesAccess_var CreateGapManager()
    {
        const ZemIOrvSymbolSet_var symbolSet = this;
        ORV_CHECK_HANDLE(symbolSet, {});
        const ZemIOrvGapPropertiesAccess_var manager = InstantiateGapManager();
        ORV_CHECK_HANDLE(manager, {});
        symbolSet->SetGapManager(manager);
        return manager;
    }

private:
    ZemIOrvGapPropertiesAccess_var InstantiateGapManager() { return InstantiateBeside(this, "OrvGapManager"); }
};

ZEM_REGISTER_TIE(ZemOrvViewRootExtIOrvGapManagerFactory, ZemIOrvGapManagerFactory, DataExtension, "OrvViewRoot");
