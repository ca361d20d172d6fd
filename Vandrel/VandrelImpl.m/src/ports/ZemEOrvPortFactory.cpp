#include "ZemOrvPortFactoryAdapter.h"
#include "ZemRegistration.h"
#include "support/Features.h"

/// Makes the plain ports of symbols and routes.
class ZemEOrvPortFactory final : public ZemOrvPortFactoryAdapter {
public:
    ZemISpecObject_var InstantiatePortFeature(ZemISpecObject_var owner) override
    {
        return InstantiateBeside(owner, "OrvPortInstance", "OrvPortInstance");
    }
};

ZEM_REGISTER_TIE(ZemEOrvPortFactory, ZemIOrvPortFactory, DataExtension, "OrvSymbolReference", "OrvSymbolInstance",
                 "OrvRoute");
