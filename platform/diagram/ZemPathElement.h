#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemPathElement);

/// A chain of objects from a top, usually a view, down to a leaf, with a cursor for walking it upwards.
class ZEM_EXPORT ZemPathElement final : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ZemPathElement, ZemBaseUnknown);

public:
    ZemPathElement() = default;

    /// From the top down.
    ZemPathElement(std::initializer_list<ZemBaseUnknown_var> elements) : _elements{elements} {}

    int GetSize() const { return _elements.Size(); }

    /// From the top down.
    const ZemListValZemBaseUnknown_var& GetElements() const { return _elements; }

    /// Adds a new leaf.
    void AddChildElement(ZemBaseUnknown_var element)
    {
        _elements.Reserve(kUsualDepth);
        _elements.Append(std::move(element));
    }

    /// Adds a new top.
    void AddFatherElement(ZemBaseUnknown_var element) { _elements.InsertAt(1, std::move(element)); }
    void RemoveElement(const ZemBaseUnknown_var& element) { _elements.RemoveValue(element); }

    /// Puts the cursor below the leaf, so that `NextFatherElement` gives the leaf first.
    void InitToLeafElement() { _cursor = GetSize() + 1; }

    /// Steps up; null beyond the top.
    ZemBaseUnknown_var NextFatherElement()
    {
        _cursor = std::max(_cursor - 1, 0);
        return _elements.HasPosition(_cursor) ? _elements[_cursor] : nullptr;
    }

    /// The element nearest to the leaf that answers the interface; null when none does.
    template <class Interface>
    ZemHandle<Interface> FindElement() const
    {
        for (int position = GetSize(); position >= 1; --position)
            if (ZemHandle<Interface> found = _elements[position]) return found;
        return {};
    }

private:
    static constexpr int kUsualDepth = 6;

    ZemListValZemBaseUnknown_var _elements;
    int _cursor = 0;
};
