#include "ZemRegistration.h"
#include "product/ZemOrvPLMInformationAccessAdapter.h"

/// The identity of a route for the product structure.
class ZemEOrvRoutePLMInformationAccess final : public ZemOrvPLMInformationAccessAdapter {
public:
    HRESULT GetTypeName(ZemUnicodeString& name) override
    {
        name = "OrvRoute";
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRoutePLMInformationAccess, ZemIOrvPLMInformationAccess, CodeExtension, "OrvRoute");
