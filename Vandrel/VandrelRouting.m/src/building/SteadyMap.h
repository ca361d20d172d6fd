#pragma once

#include "building/MaybeKept.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

/// A map whose growth takes no pass over all that it holds at once, as laying out the buckets of a large table again
/// would. Once as many keys have been put in its table as it has room for, one with room for twice as many as the map
/// holds takes over, and each key put in after that brings two of the former table's along, so that the former one is
/// empty long before the new one is full. Values stay where they are while others come and go.
///
/// Each table marks the keys put in it, so that the map tells at little cost that it holds none of most keys that it
/// does not hold. Keys taken out leave their marks until the next takeover, which comes as well once the table's marks
/// are as many as it has room for keys, whether the map has grown or not, so that the marks never fill; a key put in
/// again, as a path read again after each move, sets none.
template <class Key, class Value, class Hash = std::hash<Key>>
class SteadyMap {
public:
    const Value* Find(Key key) const
    {
        if (const auto known = _latest.find(key); known != _latest.end()) return &known->second;
        if (!FormerMayHold(key)) return nullptr;
        const auto known = _former.find(key);
        return known == _former.end() ? nullptr : &known->second;
    }

    Value* Find(Key key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// False only for a key that it does not hold.
    bool MayHold(Key key) const { return _latestKeys.MayHold(HashOf(key)) || FormerMayHold(key); }

    Value& operator[](Key key) { return Put(key).first; }

    /// False, with nothing changed, when it holds the key already.
    bool Emplace(Key key, Value value)
    {
        auto [entry, isNew] = Put(key);
        if (isNew) entry = std::move(value);
        return isNew;
    }

    /// Whether it held the key.
    bool Erase(Key key)
    {
        if (_latest.erase(key) != 0) return true;
        return FormerMayHold(key) && _former.erase(key) != 0;
    }

    void Clear()
    {
        _latest.clear();
        _former.clear();
        _latestKeys.Reset(_room);
    }

    /// Makes room for as many keys, and brings all that the former table holds over, in one pass over what it holds:
    /// for a caller that reads as many keys whole, so that the edits after it find each key with one look-up.
    void Reserve(std::size_t count)
    {
        if (count > _room) TakeOver(std::max(count, 2 * Size()));
        BringOver(_former.size());
    }

    std::size_t Size() const { return _latest.size() + _former.size(); }

    template <class Visit>
    void ForEachKey(Visit visit) const
    {
        for (const auto& entry : _latest) visit(entry.first);
        for (const auto& entry : _former) visit(entry.first);
    }

private:
    using Table = std::unordered_map<Key, Value, Hash>;

    static constexpr std::size_t kBroughtPerAdded = 2;
    static constexpr std::size_t kFewestRoom = 64;

    static std::size_t HashOf(Key key) { return Hash{}(key); }

    bool FormerMayHold(Key key) const { return !_former.empty() && _formerKeys.MayHold(HashOf(key)); }

    /// The value of the key, and whether it is new.
    std::pair<Value&, bool> Put(Key key)
    {
        // While nothing is brought over and no takeover is due, one look-up puts the key in.
        if (_former.empty() && !IsFull()) {
            const auto [entry, isNew] = _latest.try_emplace(key);
            if (isNew) _latestKeys.Mark(HashOf(key));
            return {entry->second, isNew};
        }
        if (const auto known = _latest.find(key); known != _latest.end()) return {known->second, false};
        if (FormerMayHold(key))
            if (auto former = _former.extract(key)) return {PutIn(std::move(former)), false};
        if (IsFull()) TakeOver(2 * Size());
        _latestKeys.Mark(HashOf(key));
        Value& added = _latest.try_emplace(key).first->second;
        BringOver(kBroughtPerAdded);
        return {added, true};
    }

    bool IsFull() const { return _latest.size() >= _room || _latestKeys.Marks() >= _room; }

    Value& PutIn(typename Table::node_type entry)
    {
        _latestKeys.Mark(HashOf(entry.key()));
        return _latest.insert(std::move(entry)).position->second;
    }

    /// The latest table becomes the former one. With two brought along per key added, the former one is empty once half
    /// as many again as it holds have been put in the new one, at most; room for twice as many lets no takeover come
    /// before.
    void TakeOver(std::size_t room)
    {
        BringOver(_former.size());
        _former.swap(_latest);
        std::swap(_formerKeys, _latestKeys);
        _room = std::max(room, kFewestRoom);
        _latest.reserve(_room);
        _latestKeys.Reset(_room);
    }

    void BringOver(std::size_t count)
    {
        for (; count > 0 && !_former.empty(); --count) PutIn(_former.extract(_former.begin()));
    }

    Table _latest;
    Table _former;
    MaybeKept _latestKeys;
    MaybeKept _formerKeys;
    std::size_t _room = 0; ///< The keys that `_latest` takes before its buckets would be laid out again.
};
