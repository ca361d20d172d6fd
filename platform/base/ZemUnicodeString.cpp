/*
 * Decodes one UTF-8 character from the front of a view and moves the view past it.
 */
#include "ZemUnicodeString.h"

char32_t ZemTakeCharacter(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    // Taken before any check, so every malformed return has consumed exactly one byte.
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The continuation bytes that the lead byte announces, and the least value that needs that many.
    const std::size_t continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    const char32_t least = continuations == 3 ? 0x10000 : continuations == 2 ? 0x800 : 0x80;
    if (lead < 0xC0 || lead >= 0xF8 || text.size() < continuations) return kZemMalformedCharacter;

    // The mask keeps the lead's payload bits: E2 82 AC starts with 2, then becomes 0x82 and
    // 0x20AC.
    char32_t character = lead & (0x3F >> continuations);
    for (std::size_t index = 0; index < continuations; ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if ((byte & 0xC0) != 0x80) return kZemMalformedCharacter;
        character = character << 6 | (byte & 0x3F);
    }
    // Catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return kZemMalformedCharacter;
    text.remove_prefix(continuations);
    return character;
}
