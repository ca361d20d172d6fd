#include "ZemRegistration.h"
#include "product/ZemOrvPLMInformationAccessAdapter.h"

/// The identity of a symbol for the product structure.
class ZemEOrvSymbolInstancePLMInformationAccess final : public ZemOrvPLMInformationAccessAdapter {
public:
    HRESULT GetTypeName(ZemUnicodeString& name) override
    {
        name = "OrvSymbol";
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolInstancePLMInformationAccess, ZemIOrvPLMInformationAccess, CodeExtension,
                 "OrvSymbolInstance");
