#pragma once

#include "ZemIOrvXMLElementInfos.h"

/// Writes the element of a diagram object with its identity, and leaves the geometry to the derived class.
class ZemOrvXMLElementInfosAdapter : public ZemIOrvXMLElementInfos {
public:
    HRESULT WriteXMLElement(const ZemIDOMNode_var& parent, const ZemIDOMDocument_var& document,
                            double svgHeight) override;

private:
    /// Adds what follows the identity. Neither handle is null.
    virtual HRESULT FillXMLElement(const ZemIDOMElement_var& element, const ZemIDOMDocument_var& document,
                                   double svgHeight) = 0;
};
