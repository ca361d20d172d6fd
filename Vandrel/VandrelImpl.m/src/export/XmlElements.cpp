/*
 * Builds DOM elements for the export code and turns a refusal by the document into a null handle
 * or E_UNEXPECTED. A new element stays outside the tree until somebody appends it.
 */
#include "export/XmlElements.h"

#include "ZemOrvChecks.h"

ZemIDOMElement_var NewXmlElement(ZemIDOMDocument& document, const ZemUnicodeString& name)
{
    ZemIDOMElement_var element;
    ORV_CHECK_CALL(document.CreateElement(name, element), {});
    ORV_CHECK_HANDLE(element, {});
    return element;
}

HRESULT AppendXmlLeaf(ZemIDOMNode& parent, ZemIDOMDocument& document, const ZemUnicodeString& name,
                      XmlAttributes attributes)
{
    const ZemIDOMElement_var leaf = NewXmlElement(document, name);
    if (!leaf) return E_UNEXPECTED;
    // A refused attribute returns before the append, so the parent never receives a leaf with only
    // some of its attributes.
    for (const auto& [attribute, value] : attributes)
        ORV_CHECK_CALL(leaf->SetAttribute(attribute, value), E_UNEXPECTED);
    ORV_CHECK_CALL(parent.AppendChild(leaf), E_UNEXPECTED);
    return S_OK;
}
