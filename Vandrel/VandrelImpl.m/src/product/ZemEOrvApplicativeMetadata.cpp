#include "ZemIOrvApplicativeMetadata.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "support/Features.h"

/// Lets the properties of graph views, nodes and routes serve as metadata.
class ZemEOrvApplicativeMetadata final : public ZemIOrvApplicativeMetadata {
public:
    ZemBaseUnknown_var GetApplicativeDataOwner() override
    {
        const ZemISpecObject_var owner = FatherOf(this);
        ORV_CHECK_HANDLE(owner, {});
        return owner;
    }
};

ZEM_REGISTER_BOA(ZemEOrvApplicativeMetadata, ZemIOrvApplicativeMetadata, CodeExtension, "GphViewProperties",
                 "GphNodeProperties", "GphRouteProperties");
