// The XML document object model, on pugixml.

#include "ZemHostText.h"
#include "ZemHostXml.h"

#include <pugixml.hpp>
#include <sstream>

namespace {

/// A pugixml node cannot exist outside its document, so new elements wait in a branch that is never written.
struct Storage {
    // Must stay the first member: members are initialised in the order of declaration, and both
    // branches are made from it.
    pugi::xml_document nodes;
    pugi::xml_node tree = nodes.append_child("tree");
    pugi::xml_node unattached = nodes.append_child("unattached");
};

class Element final : public ZemIDOMElement {
public:
    Element(std::shared_ptr<Storage> storage, const ZemUnicodeString& name)
        : _storage{std::move(storage)}, _node{_storage->unattached.append_child(name.c_str())}
    {
    }

    /// Refuses an element of another document, and an ancestor.
    static HRESULT Move(const ZemIDOMNode_var& child, pugi::xml_node parent)
    {
        const auto* element = dynamic_cast<const Element*>(child.Get());
        // A null handle or another implementation fails at the cast; a refused move gives an empty
        // node, which tests false. Since the node is moved and not copied, the element still
        // refers to it and can take attributes and children afterwards.
        return element && parent.append_move(element->_node) ? S_OK : E_INVALIDARG;
    }

    HRESULT AppendChild(const ZemIDOMNode_var& child) override { return Move(child, _node); }

    HRESULT SetAttribute(const ZemUnicodeString& name, const ZemUnicodeString& value) override
    {
        if (!ZemHost::IsXmlName(name) || !ZemHost::IsXmlText(value)) return E_INVALIDARG;
        // Looks for the attribute first, as appending alone would write a repeated name twice:
        // width set to 1 and then to 2 leaves just the 2.
        pugi::xml_attribute attribute = _node.attribute(name.c_str());
        if (!attribute) attribute = _node.append_attribute(name.c_str());
        return attribute.set_value(value.c_str()) ? S_OK : E_FAIL;
    }

private:
    // Shared with the document, so the nodes live as long as any element does. Declared before the
    // node, whose initialiser reads it.
    std::shared_ptr<Storage> _storage;
    pugi::xml_node _node;
};

class Document final : public ZemIDOMDocument {
public:
    HRESULT AppendChild(const ZemIDOMNode_var& child) override { return Element::Move(child, _storage->tree); }

    HRESULT CreateElement(const ZemUnicodeString& name, ZemIDOMElement_var& element) override
    {
        if (!ZemHost::IsXmlName(name)) return E_INVALIDARG;
        element = ZemMake<Element>(_storage, name);
        return S_OK;
    }

    std::string GetText() const
    {
        std::ostringstream text;
        // Prints the children of the branch, not the branch itself, so its name stays out of the
        // text.
        for (const pugi::xml_node& node : _storage->tree) node.print(text, "  ");
        return text.str();
    }

private:
    std::shared_ptr<Storage> _storage = std::make_shared<Storage>();
};

} // namespace

ZemIDOMDocument_var ZemHost::CreateXmlDocument()
{
    return ZemMake<Document>();
}

std::string ZemHost::TextOf(const ZemIDOMDocument_var& document)
{
    // Takes only what CreateXmlDocument made; the cast throws std::bad_cast for another
    // implementation.
    return dynamic_cast<const Document&>(*document).GetText();
}
