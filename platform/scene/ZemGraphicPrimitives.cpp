#include "ZemGraphicPrimitives.h"

namespace {

constexpr double kCharacterAspect = 0.6;

bool StartsCharacter(unsigned char byte)
{
    return (byte & 0xC0) != 0x80;
}

} // namespace

ZemMathVector2D Zem2DGeometricTextGP::Measure(const ZemUnicodeString& text, double height)
{
    return {kCharacterAspect * height * static_cast<double>(std::ranges::count_if(text, StartsCharacter)), height};
}
