#pragma once

#include "ZemIDOMDocument.h"

ZEM_DECLARE_HANDLE(ZemIOrvXMLElementInfos);

/// Describes a symbol, a port or a route in XML: its PLM identity, then its box or its segments.
class ZEM_EXPORT ZemIOrvXMLElementInfos : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvXMLElementInfos);

public:
    /// Appends one element to `parent`. The view point (x, y) is written as (x, svgHeight - y). Nothing is appended
    /// with S_FALSE, for an object without PLM identity, or with E_UNEXPECTED, as for a height that is not finite.
    virtual HRESULT WriteXMLElement(const ZemIDOMNode_var& parent, const ZemIDOMDocument_var& document,
                                    double svgHeight) = 0;
};
