#pragma once

// What the formats that the host writes can hold.

#include "ZemUnicodeString.h"

#include <filesystem>
#include <string_view>

namespace ZemHost {

/// Whether an XML 1.0 document can hold the text, as an attribute value, with the same characters.
ZEM_EXPORT bool IsXmlText(std::string_view text);

/// Whether the text is an XML 1.0 name, as elements and attributes need.
ZEM_EXPORT bool IsXmlName(std::string_view text);

/// Whether the system would open the file of that name. It reads a name up to its first NUL, so that a name that holds
/// one would open another file.
ZEM_EXPORT bool NamesAFile(const std::filesystem::path& file);

} // namespace ZemHost
