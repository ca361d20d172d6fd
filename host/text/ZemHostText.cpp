/*
 * Checks text one character at a time against tables of inclusive code point ranges, and file
 * names for an embedded NUL. The XML checks consume their own view of the text until it is empty
 * or a character falls outside the ranges.
 */
#include "ZemHostText.h"

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

bool IsIn(char32_t character, std::initializer_list<Range> ranges)
{
    for (const auto& [first, last] : ranges)
        if (character >= first && character <= last) return true;
    return false;
}

bool IsXmlCharacter(char32_t character)
{
    // The gaps leave out most control characters, the surrogates from 0xD800 to 0xDFFF, and 0xFFFE
    // and 0xFFFF.
    return IsIn(character, {{0x9, 0xA}, {0xD, 0xD}, {0x20, 0xD7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF}});
}

bool StartsXmlName(char32_t character)
{
    return IsIn(character, {{':', ':'},
                            {'A', 'Z'},
                            {'_', '_'},
                            {'a', 'z'},
                            {0xC0, 0xD6},
                            {0xD8, 0xF6},
                            {0xF8, 0x2FF},
                            {0x370, 0x37D},
                            {0x37F, 0x1FFF},
                            {0x200C, 0x200D},
                            {0x2070, 0x218F},
                            {0x2C00, 0x2FEF},
                            {0x3001, 0xD7FF},
                            {0xF900, 0xFDCF},
                            {0xFDF0, 0xFFFD},
                            {0x10000, 0xEFFFF}});
}

bool ContinuesXmlName(char32_t character)
{
    // A digit, hyphen or period may follow but not start a name: "a-1" passes, "1a" does not.
    return StartsXmlName(character) ||
           IsIn(character, {{'-', '.'}, {'0', '9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}});
}

} // namespace

bool ZemHost::IsXmlText(std::string_view text)
{
    // ZemTakeCharacter shortens the view, which ends the loop; empty text passes.
    while (!text.empty())
        if (!IsXmlCharacter(ZemTakeCharacter(text))) return false;
    return true;
}

bool ZemHost::IsXmlName(std::string_view text)
{
    // The test for empty comes first, so that there is a character to take.
    if (text.empty() || !StartsXmlName(ZemTakeCharacter(text))) return false;
    while (!text.empty())
        if (!ContinuesXmlName(ZemTakeCharacter(text))) return false;
    return true;
}

bool ZemHost::NamesAFile(const std::filesystem::path& file)
{
    return !file.empty() && file.native().find('\0') == std::filesystem::path::string_type::npos;
}
