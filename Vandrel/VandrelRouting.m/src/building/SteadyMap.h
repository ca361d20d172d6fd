#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

/// A map whose growth takes no pass over all that it holds at once, as laying out the buckets of a large table again
/// would. Once its table is full, one with room for twice as many takes over, and each key put in after that brings two
/// of the former table's along, so that the former one is empty long before the new one is full. Values stay where
/// they are while others come and go.
template <class Key, class Value>
class SteadyMap {
public:
    Value* Find(Key key)
    {
        if (const auto known = _latest.find(key); known != _latest.end()) return &known->second;
        if (_former.empty()) return nullptr;
        const auto known = _former.find(key);
        return known == _former.end() ? nullptr : &known->second;
    }

    Value& operator[](Key key)
    {
        if (const auto known = _latest.find(key); known != _latest.end()) return known->second;
        if (auto former = _former.extract(key)) return _latest.insert(std::move(former)).position->second;
        if (_latest.size() >= _room) TakeOver();
        Value& added = _latest[key];
        BringOver(kBroughtPerAdded);
        return added;
    }

    void Erase(Key key)
    {
        if (_latest.erase(key) == 0) _former.erase(key);
    }

    void Clear()
    {
        _latest.clear();
        _former.clear();
    }

    std::size_t Size() const { return _latest.size() + _former.size(); }

    template <class Visit>
    void ForEachKey(Visit visit) const
    {
        for (const auto& entry : _latest) visit(entry.first);
        for (const auto& entry : _former) visit(entry.first);
    }

private:
    static constexpr std::size_t kBroughtPerAdded = 2;
    static constexpr std::size_t kFewestRoom = 64;

    /// The full table becomes the former one; with two brought along per key added, it is empty by the time the new
    /// one holds one and a half times as many.
    void TakeOver()
    {
        BringOver(_former.size());
        _former.swap(_latest);
        _room = std::max(2 * _former.size(), kFewestRoom);
        _latest.reserve(_room);
    }

    void BringOver(std::size_t count)
    {
        for (; count > 0 && !_former.empty(); --count) _latest.insert(_former.extract(_former.begin()));
    }

    std::unordered_map<Key, Value> _latest;
    std::unordered_map<Key, Value> _former;
    std::size_t _room = 0; ///< What `_latest` holds before its buckets would be laid out again.
};
