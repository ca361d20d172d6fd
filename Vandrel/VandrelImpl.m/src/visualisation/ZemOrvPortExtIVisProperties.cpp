/*
 * Sets graphic properties on a port in two steps: on the port itself through the framework's base
 * class, then with the same arguments on its main representation.
 */
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemOrvComponentVisPropertiesAdapter.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Hands a property on to the main representation, which draws the port's marker.
class ZemOrvPortExtIVisProperties final : public ZemOrvComponentVisPropertiesAdapter {
public:
    HRESULT SetPropertiesAtt(const ZemVisPropertiesValues& values, ZemVisPropertyType type, ZemVisGeomType geometry,
                             unsigned subElement, int options) override
    {
        // If the port refuses the properties, the call ends here and the representation is not
        // touched.
        ORV_CHECK_CALL(ZemExtIVisProperties::SetPropertiesAtt(values, type, geometry, subElement, options),
                       E_UNEXPECTED);
        const ZemIOrvRepresentationSetAccess_var representations = this;
        ORV_CHECK_HANDLE(representations, E_UNEXPECTED);
        // The outcome of the forwarding is the result of the whole call, so a failure here is
        // reported although the port has already taken the properties.
        return ForwardChecked(representations->GetRepresentation().Get(), &ZemIVisProperties::SetPropertiesAtt, values,
                              type, geometry, subElement, options);
    }
};

ZEM_REGISTER_TIE(ZemOrvPortExtIVisProperties, ZemIVisProperties, DataExtension, "OrvPortInstance");
