#pragma once

#include "ZemHandle.h"

#include <unordered_set>

/// Tells objects apart whatever their interface, and does not keep them alive.
class ObjectSet {
public:
    ObjectSet() = default;

    explicit ObjectSet(const ZemListValZemBaseUnknown_var& objects)
    {
        for (const ZemBaseUnknown_var& object : objects) Add(object);
    }

    /// False when the object is in the set already.
    bool Add(const ZemAnyHandle& object) { return _objects.insert(object.GetImpl()).second; }
    bool Contains(const ZemAnyHandle& object) const { return _objects.contains(object.GetImpl()); }

private:
    std::unordered_set<const ZemBaseUnknown*> _objects;
};
