#include "ZemRegistration.h"
#include "product/ZemOrvPLMInformationAccessAdapter.h"

/// The identity of a port for the product structure.
class ZemEOrvPortPLMInformationAccess final : public ZemOrvPLMInformationAccessAdapter {
public:
    HRESULT GetTypeName(ZemUnicodeString& name) override
    {
        name = "OrvPort";
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvPortPLMInformationAccess, ZemIOrvPLMInformationAccess, CodeExtension, "OrvPortInstance");
