/*
 * Answers for the symbols of a route by forwarding to its `GetSymbolsOnRoute`; it keeps no list of
 * its own and hands back the forwarded result.
 */
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvSymbolContainer.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// A route contains the symbols on it.
class ZemOrvRouteExtIOrvSymbolContainer final : public ZemIOrvSymbolContainer {
public:
    HRESULT GetSymbols(ZemListValZemBaseUnknown_var& symbols) override
    {
        return ForwardChecked(this, &ZemIOrvRouteAccess::GetSymbolsOnRoute, symbols);
    }
};

ZEM_REGISTER_BOA(ZemOrvRouteExtIOrvSymbolContainer, ZemIOrvSymbolContainer, CodeExtension, "OrvRoute");
