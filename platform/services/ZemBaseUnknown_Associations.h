#pragma once

#include "ZemHandle.h"

#include <unordered_map>

/// Pairs the objects of one copying with their copies.
class ZEM_EXPORT ZemBaseUnknown_Associations {
public:
    void Associate(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& copy)
    {
        _copyOf[source.GetImpl()] = copy;
        _sourceOf[copy.GetImpl()] = source;
        _copies.Append(copy);
    }

    /// The copy of an object; null when it was not copied.
    ZemBaseUnknown_var IsAssociatedTo(const ZemBaseUnknown_var& source) const { return Find(_copyOf, source); }

    /// The source of a copy; null for any other object.
    ZemBaseUnknown_var WasAssociatedTo(const ZemBaseUnknown_var& copy) const { return Find(_sourceOf, copy); }

    /// In the order of their association.
    const ZemListValZemBaseUnknown_var& GetCopies() const { return _copies; }

private:
    using Partners = std::unordered_map<const ZemBaseUnknown*, ZemBaseUnknown_var>;

    static ZemBaseUnknown_var Find(const Partners& partners, const ZemBaseUnknown_var& object)
    {
        const auto found = partners.find(object.GetImpl());
        return found == partners.end() ? nullptr : found->second;
    }

    Partners _copyOf;
    Partners _sourceOf;
    ZemListValZemBaseUnknown_var _copies;
};
