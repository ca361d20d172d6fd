/*
 * Reads, merges, filters and applies optional graphic properties, where one that is not given
 * leaves its target untouched.
 */
#include "ZemVisPropertiesValues.h"

HRESULT ZemVisPropertiesValues::GetColor(unsigned& red, unsigned& green, unsigned& blue) const
{
    if (!color) return E_FAIL;
    // Red is in the top byte, and the lowest byte is not answered: 0x336699FF gives 51, 102 and
    // 153.
    red = *color >> 24;
    green = *color >> 16 & 0xFF;
    blue = *color >> 8 & 0xFF;
    return S_OK;
}

HRESULT ZemVisPropertiesValues::SetColor(unsigned red, unsigned green, unsigned blue, unsigned alpha)
{
    // The combined value exceeds 255 exactly when some component has a bit above its low eight, so
    // one test covers all four.
    if ((red | green | blue | alpha) > 0xFF) return E_INVALIDARG;
    color = ZemGraphicAttributeSet::PackColor(red, green, blue, alpha);
    return S_OK;
}

ZemVisPropertiesValues& ZemVisPropertiesValues::operator+=(const ZemVisPropertiesValues& other)
{
    if (other.color) color = other.color;
    if (other.symbol) symbol = other.symbol;
    if (other.lineType) lineType = other.lineType;
    if (other.width) width = other.width;
    return *this;
}

ZemVisPropertiesValues ZemVisPropertiesValues::Select(ZemVisPropertyType type) const
{
    switch (type) {
    case ZemVisPropertyType::All: return *this;
    case ZemVisPropertyType::Color: return {.color = color};
    case ZemVisPropertyType::Symbol: return {.symbol = symbol};
    case ZemVisPropertyType::LineType: return {.lineType = lineType};
    case ZemVisPropertyType::Width: return {.width = width};
    // The types without a field here, such as Opacity or Layer, select nothing.
    default: return {};
    }
}

void ZemVisPropertiesValues::ApplyTo(ZemGraphicAttributeSet& set) const
{
    if (color) {
        set.color = *color;
        set.SetColorIndex(ZemGraphicAttributeSet::kTrueColor);
    }
    if (lineType) set.SetLineType(*lineType);
    if (width) set.SetThickness(*width);
}
