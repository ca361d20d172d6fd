#pragma once

#include "ZemIDOMDocument.h"

using XmlAttributes = std::initializer_list<std::pair<const char*, ZemUnicodeString>>;

/// A new element that is not in the tree yet; null, with a report, on failure.
ZemIDOMElement_var NewXmlElement(ZemIDOMDocument& document, const ZemUnicodeString& name);

/// Appends an element that has attributes and no children. E_UNEXPECTED, with a report, on failure.
HRESULT AppendXmlLeaf(ZemIDOMNode& parent, ZemIDOMDocument& document, const ZemUnicodeString& name,
                      XmlAttributes attributes);
