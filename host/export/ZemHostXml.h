#pragma once

#include "ZemIDOMDocument.h"

#include <filesystem>

namespace ZemHost {

/// A new, empty XML document. What it cannot write as it is given, it refuses with E_INVALIDARG: a name of an element
/// or an attribute that is no XML name, and a value that is not well-formed UTF-8 or holds U+FFFE, U+FFFF or a
/// character below the space other than a tab, a line feed or a carriage return (those three are written as character
/// references, and read back the same).
ZEM_EXPORT ZemIDOMDocument_var CreateXmlDocument();

/// The tree of such a document as indented text, without a declaration.
ZEM_EXPORT std::string TextOf(const ZemIDOMDocument_var& document);

/// Writes the file of a view: one "Diagram" element with the symbols, grouped ones too, and then the routes, each
/// followed by its ports. What represents no product component is left out. y is counted down from `svgHeight`.
/// E_FAIL when the file cannot be written, as when its name holds a NUL; E_INVALIDARG for what is no view, or a height
/// that is not finite.
ZEM_EXPORT HRESULT ExportView(const ZemBaseUnknown_var& view, double svgHeight, const std::filesystem::path& file);

} // namespace ZemHost
