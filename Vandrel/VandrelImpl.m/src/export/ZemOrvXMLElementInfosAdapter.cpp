/*
 * Writes one object into the XML tree: an element named after its type, an "ID" leaf, then
 * whatever the derived class adds through `FillXMLElement`. The element is built detached and
 * joins its parent at the end.
 */
#include "export/ZemOrvXMLElementInfosAdapter.h"

#include "ZemIOrvPLMInformationAccess.h"
#include "ZemOrvChecks.h"
#include "export/XmlElements.h"

#include <cmath>

HRESULT ZemOrvXMLElementInfosAdapter::WriteXMLElement(const ZemIDOMNode_var& parent,
                                                      const ZemIDOMDocument_var& document, double svgHeight)
{
    ORV_CHECK_HANDLE(parent && document, E_UNEXPECTED);
    // Every y is counted down from the height.
    ORV_CHECK(std::isfinite(svgHeight), E_UNEXPECTED);
    const ZemIOrvPLMInformationAccess_var identity = this;
    ORV_CHECK_HANDLE(identity, E_UNEXPECTED);
    ZemUnicodeString relation, typeName, coreType;
    // An answer other than S_OK to one of the three questions skips the object: nothing is added,
    // and S_FALSE still passes a SUCCEEDED test.
    if (identity->GetRelationId(relation) != S_OK || identity->GetTypeName(typeName) != S_OK ||
        identity->GetPLMType(coreType) != S_OK)
        return S_FALSE;

    const ZemIDOMElement_var element = NewXmlElement(*document, typeName);
    if (!element) return E_UNEXPECTED;
    ORV_PASS_FAILURE(AppendXmlLeaf(*element, *document, "ID", {{"IDRel", relation}, {"PLMCoreType", coreType}}));
    ORV_CHECK_CALL(FillXMLElement(element, document, svgHeight), E_UNEXPECTED);
    // Appended last, so that a failure in the identity or the geometry leaves no half-filled
    // element under the parent.
    ORV_CHECK_CALL(parent->AppendChild(element), E_UNEXPECTED);
    return S_OK;
}
