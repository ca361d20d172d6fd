/*
 * Tells the graphic property framework which properties and geometries a component supports, and
 * keeps a standard colour from being reported for it.
 */
#include "ZemOrvComponentVisPropertiesAdapter.h"

using enum ZemVisPropertyType;
using enum ZemVisGeomType;

HRESULT ZemOrvComponentVisPropertiesAdapter::GetStandardProperties(ZemVisPropertiesValues& values,
                                                                   ZemVisPropertyType type, int options)
{
    const HRESULT result = ZemExtIVisProperties::GetStandardProperties(values, type, options);
    // The colour is reset even if the base call failed, and the caller still gets the result of
    // that call.
    if (type == Color || type == All) values.ResetColor();
    return result;
}

HRESULT ZemOrvComponentVisPropertiesAdapter::GetSubTypeFromPath(const ZemPathElement&, ZemVisPropertyType type,
                                                                ZemVisGeomType& geometry, unsigned& subElement)
{
    // The path plays no part, only the type: Width gives Line, Symbol gives Point and Layer gives
    // Global. For an unlisted type both outputs stay untouched.
    switch (type) {
    case Color:
    case LineType:
    case Width: geometry = Line; break;
    case Symbol: geometry = Point; break;
    case Layer:
    case Show:
    case Pick: geometry = Global; break;
    default: return E_FAIL;
    }
    subElement = 0;
    return S_OK;
}

HRESULT ZemOrvComponentVisPropertiesAdapter::IsGeomTypeDefined(ZemVisGeomType geometry)
{
    // These are the same three geometries that GetSubTypeFromPath can give, so keep the two in
    // step.
    return geometry == Global || geometry == Point || geometry == Line ? S_OK : E_FAIL;
}
