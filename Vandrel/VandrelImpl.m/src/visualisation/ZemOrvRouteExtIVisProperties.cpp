/*
 * Sets a graphic property on the route itself and then on the symbols that lie on it. A failure on
 * the route, or in reading its symbols, ends the call with an error, whereas a refusal by a symbol
 * does not change the result.
 */
#include "ZemIOrvRouteAccess.h"
#include "ZemOrvComponentVisPropertiesAdapter.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Hands a property on to every symbol on the route; one that refuses it is only reported.
class ZemOrvRouteExtIVisProperties final : public ZemOrvComponentVisPropertiesAdapter {
public:
    HRESULT SetPropertiesAtt(const ZemVisPropertiesValues& values, ZemVisPropertyType type, ZemVisGeomType geometry,
                             unsigned subElement, int options) override
    {
        ORV_CHECK_CALL(ZemExtIVisProperties::SetPropertiesAtt(values, type, geometry, subElement, options),
                       E_UNEXPECTED);
        ZemListValZemBaseUnknown_var symbols;
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvRouteAccess::GetSymbolsOnRoute, symbols));

        // The answer of a symbol is dropped: if the second of three refuses, the third still gets
        // the value and the caller gets S_OK.
        for (const ZemBaseUnknown_var& symbol : symbols)
            ForwardChecked(symbol.Get(), &ZemIVisProperties::SetPropertiesAtt, values, type, geometry, subElement,
                           options);
        return S_OK;
    }
};

ZEM_REGISTER_TIE(ZemOrvRouteExtIVisProperties, ZemIVisProperties, DataExtension, "OrvRoute");
