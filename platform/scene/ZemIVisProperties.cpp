/*
 * Keeps an object's graphic properties as one list of reals on its feature and turns them back
 * into values on request. Writing merges the new values into the stored ones, saves the whole list
 * again and then announces the change. Reading gives the stored values alone, whereas an attribute
 * set is filled from the standard values with the stored ones laid over them.
 */
#include "ZemIVisProperties.h"

#include "ZemISpecObject.h"
#include "ZemTamVisuEventsToolbox.h"

#include <limits>

namespace {

/// One real per property, in the order of `kStored`.
const ZemAttributeName kProperties{"graphicProperties"};
// The order is the stored format: swapping two entries would make a saved list read its symbol as
// a colour.
constexpr std::array kStored{&ZemVisPropertiesValues::color, &ZemVisPropertiesValues::symbol,
                             &ZemVisPropertiesValues::lineType, &ZemVisPropertiesValues::width};
// Below zero, so `IsProperty` turns it down and a value that was not given loads as not given.
constexpr double kNotGiven = -1;

constexpr ZemVisPropertiesValues kStandard{
    .color = ZemGraphicAttributeSet{}.color, .symbol = 1, .lineType = ZemGraphicAttributeSet::kSolidLine, .width = 1};

/// A document may hold a number that no property takes, such as a negative or a non-finite one; it counts as not given.
bool IsProperty(double stored)
{
    // NaN fails the comparison, and the upper bound keeps the later cast to unsigned defined.
    return stored >= 0 && stored <= std::numeric_limits<unsigned>::max();
}

ZemVisPropertiesValues Load(const ZemBaseUnknown* feature)
{
    const ZemISpecAttrKey key{feature, kProperties};
    ZemVisPropertiesValues values;
    if (!key.HasValue()) return values;

    // Positions in the list count from 1, hence the increment before the read.
    int position = 0;
    for (const auto property : kStored)
        if (const double stored = key.GetReal(++position); IsProperty(stored))
            values.*property = static_cast<unsigned>(stored);
    return values;
}

HRESULT Store(const ZemISpecObject_var& feature, const ZemVisPropertiesValues& values)
{
    if (!feature) return E_FAIL;
    ZemRawColldouble stored;
    stored.Reserve(kStored.size());
    for (const auto property : kStored) stored.Append(values.*property ? *(values.*property) : kNotGiven);
    return feature->AddAttribute(kProperties, ZemAttributeType::RealList).SetReals(stored);
}

} // namespace

HRESULT ZemExtIVisProperties::SetPropertiesAtt(const ZemVisPropertiesValues& values, ZemVisPropertyType type,
                                               ZemVisGeomType geometry, unsigned, int)
{
    const ZemVisPropertiesValues given = values.Select(type);
    // Tested after the selection, so a colour passed with a type that does not cover it counts as
    // nothing given.
    if (given == ZemVisPropertiesValues{} || FAILED(IsGeomTypeDefined(geometry))) return E_INVALIDARG;

    // The list is written as a whole, so it starts from what is stored: setting only a width of 3
    // keeps an earlier colour.
    const HRESULT stored = Store(this, Load(this) += given);
    if (SUCCEEDED(stored)) ZemTamVisuEventsToolbox::DispatchModify(this);
    return stored;
}

HRESULT ZemExtIVisProperties::GetPropertiesAtt(ZemVisPropertiesValues& values, ZemVisPropertyType type,
                                               ZemVisGeomType geometry, unsigned, int)
{
    if (FAILED(IsGeomTypeDefined(geometry))) return E_INVALIDARG;
    values = Load(this).Select(type);
    return S_OK;
}

HRESULT ZemExtIVisProperties::GetStandardProperties(ZemVisPropertiesValues& values, ZemVisPropertyType type, int)
{
    values = kStandard.Select(type);
    return S_OK;
}

HRESULT ZemExtIVisProperties::GetSubTypeFromPath(const ZemPathElement&, ZemVisPropertyType, ZemVisGeomType& geometry,
                                                 unsigned& subElement)
{
    geometry = ZemVisGeomType::Global;
    subElement = 0;
    return S_OK;
}

HRESULT ZemExtIVisProperties::IsGeomTypeDefined(ZemVisGeomType geometry)
{
    return geometry >= ZemVisGeomType::Global && geometry <= ZemVisGeomType::Line ? S_OK : E_FAIL;
}

HRESULT ZemExtIVisProperties::GetGraphicAttributSet(ZemGraphicAttributeSet& set, ZemVisGeomType geometry, unsigned)
{
    if (FAILED(IsGeomTypeDefined(geometry))) return E_INVALIDARG;
    ZemVisPropertiesValues values;
    GetStandardProperties(values, ZemVisPropertyType::All, 0);
    (values += Load(this)).ApplyTo(set);
    return S_OK;
}
