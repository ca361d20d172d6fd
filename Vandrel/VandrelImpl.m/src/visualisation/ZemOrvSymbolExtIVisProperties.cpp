/*
 * Sets a graphic property on the symbol itself and then on the shapes that its shape set lists, in
 * their order. The first refusal ends the call with E_UNEXPECTED, and the shapes already visited
 * keep the new value, since nothing is rolled back.
 */
#include "ZemIOrv2DShapeSet.h"
#include "ZemOrvComponentVisPropertiesAdapter.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Hands a property on to the shapes of the main representation, up to the first that refuses it.
class ZemOrvSymbolExtIVisProperties final : public ZemOrvComponentVisPropertiesAdapter {
public:
    HRESULT SetPropertiesAtt(const ZemVisPropertiesValues& values, ZemVisPropertyType type, ZemVisGeomType geometry,
                             unsigned subElement, int options) override
    {
        ORV_CHECK_CALL(ZemExtIVisProperties::SetPropertiesAtt(values, type, geometry, subElement, options),
                       E_UNEXPECTED);
        ZemListValZemBaseUnknown_var shapes;
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrv2DShapeSet::GetShapes, shapes));

        for (const ZemIVisProperties_var shape : shapes) {
            // A null handle is reported and passed over, so it does not keep the later shapes from
            // getting the value or turn the result into a failure.
            if (shape)
                ORV_CHECK_CALL(shape->SetPropertiesAtt(values, type, geometry, subElement, options), E_UNEXPECTED);
            else
                ORV_REPORT_NULL_HANDLE();
        }
        return S_OK;
    }
};

ZEM_REGISTER_TIE(ZemOrvSymbolExtIVisProperties, ZemIVisProperties, DataExtension, "OrvSymbolInstance",
                 "OrvSymbolOnRoute");
