#pragma once

#include "ZemIVisProperties.h"

/// The base of the graphic properties of ports, routes and symbols: lines and points, without a standard colour.
class VANDREL_EXPORT ZemOrvComponentVisPropertiesAdapter : public ZemExtIVisProperties {
public:
    HRESULT GetStandardProperties(ZemVisPropertiesValues& values, ZemVisPropertyType type, int options) override;

    /// Decides by `type` alone. E_FAIL, with the outputs untouched, for a type that components do not have.
    HRESULT GetSubTypeFromPath(const ZemPathElement& path, ZemVisPropertyType type, ZemVisGeomType& geometry,
                               unsigned& subElement) override;
    HRESULT IsGeomTypeDefined(ZemVisGeomType geometry) override;
};
