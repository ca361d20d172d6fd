#include "ZemIOrvPortSet.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "symbols/SymbolAttributes.h"

/// The list of ports of a symbol or a route.
class ZemEOrvPortSet final : public ZemIOrvPortSet {
public:
    HRESULT AddPort(const ZemBaseUnknown_var& port) override
    {
        ORV_CHECK_HANDLE(ZemISpecObject_var{port}, E_UNEXPECTED);
        ORV_CHECK_CALL(ZemTamFeatPropertiesServices::AddFeature(this, kPortsList, port), E_UNEXPECTED);
        return S_OK;
    }

    HRESULT GetPorts(ZemListValZemBaseUnknown_var& ports) override
    {
        ORV_CHECK_CALL(ZemTamFeatPropertiesServices::GetFeatureList(this, kPortsList, ports), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvPortSet, ZemIOrvPortSet, CodeExtension, "OrvSymbolReference", "OrvSymbolInstance", "OrvRoute");
