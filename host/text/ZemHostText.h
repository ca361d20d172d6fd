#pragma once

// The characters of UTF-8 text, for the formats that the host writes.

#include "ZemExport.h"

#include <filesystem>
#include <string_view>

namespace ZemHost {

/// Stands for a byte that starts no well-formed character: a stray or cut continuation byte, an overlong form, a
/// surrogate, or a value beyond U+10FFFF.
inline constexpr char32_t kMalformed = 0xFFFFFFFF;

/// Takes the first character off a text that is not empty, and answers its code point; a malformed one takes one byte.
ZEM_EXPORT char32_t TakeCharacter(std::string_view& text);

/// Whether an XML 1.0 document can hold the text, as an attribute value, with the same characters.
ZEM_EXPORT bool IsXmlText(std::string_view text);

/// Whether the text is an XML 1.0 name, as elements and attributes need.
ZEM_EXPORT bool IsXmlName(std::string_view text);

/// Whether the system would open the file of that name. It reads a name up to its first NUL, so that a name that holds
/// one would open another file.
ZEM_EXPORT bool NamesAFile(const std::filesystem::path& file);

} // namespace ZemHost
