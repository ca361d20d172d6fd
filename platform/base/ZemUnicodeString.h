#pragma once

#include "ZemExport.h"

#include <string>
#include <string_view>

/// Text in UTF-8.
using ZemUnicodeString = std::string;

/// Narrow text, such as the name of a class.
using ZemString = std::string;

/// Stands for a byte that starts no well-formed character of UTF-8: a stray or cut continuation byte, an overlong form,
/// a surrogate, or a value beyond U+10FFFF.
inline constexpr char32_t kZemMalformedCharacter = 0xFFFFFFFF;

/// Takes the first character off a text that is not empty, and answers its code point; a malformed one takes one byte.
ZEM_EXPORT char32_t ZemTakeCharacter(std::string_view& text);
