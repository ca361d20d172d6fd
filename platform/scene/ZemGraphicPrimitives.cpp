#include "ZemGraphicPrimitives.h"

namespace {

constexpr double kCharacterAspect = 0.6;

/// A malformed byte counts as one, as it is shown in place of a character.
std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    for (; !text.empty(); ++count) ZemTakeCharacter(text);
    return count;
}

} // namespace

ZemMathVector2D Zem2DGeometricTextGP::Measure(const ZemUnicodeString& text, double height)
{
    return {kCharacterAspect * height * static_cast<double>(CountCharacters(text)), height};
}
