/*
 * Creates a symbol reference in the given container through `ZemOrvSymbolServices`, checks the
 * container before that call and the reference after it, and registers the class as the creatable
 * behind `ZemIOrvSymbolRefFactoryPriv`.
 */
#include "ZemIContainer.h"
#include "ZemIOrvSymbolRefFactoryPriv.h"
#include "ZemOrvChecks.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"

/// Makes empty symbol references that belong to no reference set.
class ZemOrvSymbolRefFactoryPrivImpl final : public ZemBaseUnknown {
public:
    ZemBaseUnknown_var CreateSymbolReference(const ZemIContainer_var& container)
    {
        ORV_CHECK_HANDLE(container, {});
        const ZemISpecObject_var reference = ZemOrvSymbolServices::InstantiateOrvSymbolRef(container);
        ORV_CHECK_HANDLE(reference, {});
        return reference;
    }
};

ZEM_REGISTER_CREATABLE(ZemOrvSymbolRefFactoryPrivImpl, ZemIOrvSymbolRefFactoryPriv);
