#pragma once

// As much of an XML document object model as writing needs. The document's owner implements it.

#include "ZemHandle.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIDOMNode);
ZEM_DECLARE_HANDLE(ZemIDOMElement);
ZEM_DECLARE_HANDLE(ZemIDOMDocument);

class ZEM_EXPORT ZemIDOMNode : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIDOMNode);

public:
    /// Makes an element of the same document the last child.
    virtual HRESULT AppendChild(const ZemIDOMNode_var& child) = 0;
};

class ZEM_EXPORT ZemIDOMElement : public ZemIDOMNode {
    ZEM_DECLARE_META_CLASS(ZemIDOMElement, ZemIDOMNode, Interface, );

public:
    /// Attributes keep the order in which they were first set.
    virtual HRESULT SetAttribute(const ZemUnicodeString& name, const ZemUnicodeString& value) = 0;
};

class ZEM_EXPORT ZemIDOMDocument : public ZemIDOMNode {
    ZEM_DECLARE_META_CLASS(ZemIDOMDocument, ZemIDOMNode, Interface, );

public:
    /// The element is not in the tree until it is appended.
    virtual HRESULT CreateElement(const ZemUnicodeString& name, ZemIDOMElement_var& element) = 0;
};
