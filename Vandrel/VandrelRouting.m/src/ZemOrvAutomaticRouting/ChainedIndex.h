#pragma once

#include "UnfilledRoom.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace routing {

/// A multimap in two flat lists, for the many small lookups of one search: every entry lives in one list, and a table
/// of heads chains together the entries whose keys share a slot. The entries of one key are visited from the newest
/// to the oldest, as `std::unordered_multimap` visits them. `KeyHash` need not spread its values well.
///
/// An index whose lookups mostly find nothing, as one that tells repeats, marks the slots that hold entries in a table
/// of bits, which stays near at hand: it then reads a slot only when it is marked.
template <class Key, class Value, class KeyHash = std::hash<Key>, bool kMarksSlots = false>
class ChainedIndex {
public:
    struct Entry {
        Key key;
        Value value;
        int next; ///< The older entry of the same slot, -1 when there is none.
    };

    int Size() const { return static_cast<int>(_entries.size()); }
    const Entry& operator[](int position) const { return _entries[position]; }
    Value& ValueAt(int position) { return _entries[position].value; }

    /// Makes room for `count` entries in all, so that their list does not move until there are more. The slots are
    /// laid out for the entries that come, doubling as they grow: laid out for the room at once, they would be
    /// cleared whole for a search that stops far short of it, and would scatter its few lookups over far more memory.
    void Reserve(int count) { _entries.reserve(static_cast<std::size_t>(count)); }

    /// Where the entries of a key go, whatever the number of slots, for the operations below that take it in place of
    /// the key, which then need not be hashed again. It must be the place of that key.
    struct Place {
        std::size_t hash;
    };

    static Place PlaceOf(const Key& key)
    {
        constexpr std::size_t kSpreader = 0x9E3779B97F4A7C15;
        return {KeyHash{}(key)*kSpreader};
    }

    /// Answers the position of the new entry.
    int Insert(const Key& key, const Value& value) { return Insert(key, PlaceOf(key), value); }

    /// Made in place: each candidate of a search makes one or two, and a call would cost about as much again.
    [[gnu::always_inline]] int Insert(const Key& key, Place place, const Value& value)
    {
        const int position = Size();
        GrowFor(static_cast<std::size_t>(position) + 1);
        const std::size_t slot = SlotOf(place);
        int& head = _heads[slot];
        // Field by field, in the room that the new entry leaves unfilled: an entry made whole first would be read back
        // in other pieces than it was written in, which stalls.
        Entry& entry = _entries.emplace_back();
        entry.key = key;
        entry.value = value;
        entry.next = IsMarked(slot) ? head : -1;
        Mark(slot);
        return head = position;
    }

    /// Has the processor fetch the slot of `key` ahead of a `Visit` or an `Insert` of it, which then need not wait for
    /// the memory. It changes nothing: so much so that the compiler, judging it to have no effect, drops the calls that
    /// it has not inlined first.
    [[gnu::always_inline]] void Prefetch(const Key& key) const { Prefetch(PlaceOf(key)); }

    [[gnu::always_inline]] void Prefetch(Place place) const
    {
        if (!_heads.empty()) __builtin_prefetch(&_heads[SlotOf(place)]);
    }

    /// Calls `visit(entry, position)` for the entries of `key`, newest first, until it answers false.
    template <class Visitor>
    void Visit(const Key& key, Visitor visit) const
    {
        Visit(key, PlaceOf(key), visit);
    }

    template <class Visitor>
    void Visit(const Key& key, Place place, Visitor visit) const
    {
        if (_heads.empty() || !IsMarked(SlotOf(place))) return;
        for (int position = _heads[SlotOf(place)]; position >= 0; position = _entries[position].next)
            if (_entries[position].key == key && !visit(_entries[position], position)) return;
    }

private:
    std::size_t SlotOf(Place place) const { return place.hash >> _shift; }

    static constexpr std::size_t kMarksPerWord = 64;

    bool IsMarked(std::size_t slot) const
    {
        if constexpr (!kMarksSlots) return true;
        return (_marks[slot / kMarksPerWord] >> (slot % kMarksPerWord) & 1) != 0;
    }

    void Mark(std::size_t slot)
    {
        if constexpr (kMarksSlots) _marks[slot / kMarksPerWord] |= std::uint64_t{1} << (slot % kMarksPerWord);
    }

    /// Keeps at least two slots for each of `count` entries. Each insertion asks, and few find too few.
    void GrowFor(std::size_t count)
    {
        if (2 * count > _heads.size()) [[unlikely]]
            Spread(count);
    }

    /// Doubles the slots as often as it takes for `count` entries, at once.
    [[gnu::noinline]] void Spread(std::size_t count)
    {
        constexpr int kFirstBits = 6;
        int bits = _heads.empty() ? kFirstBits : std::countr_zero(_heads.size()) + 1;
        while (2 * count > std::size_t{1} << bits) ++bits;
        _shift = std::numeric_limits<std::size_t>::digits - bits;
        _heads.assign(std::size_t{1} << bits, -1);
        if constexpr (kMarksSlots) _marks.assign((_heads.size() + kMarksPerWord - 1) / kMarksPerWord, 0);
        // In their order of insertion, so that each chain keeps the newest first.
        for (int position = 0; position < Size(); ++position) {
            const std::size_t slot = SlotOf(PlaceOf(_entries[position].key));
            _entries[position].next = _heads[slot];
            _heads[slot] = position;
            Mark(slot);
        }
    }

    std::vector<int> _heads;
    std::vector<std::uint64_t> _marks; ///< A bit for each slot, by position, when the slots are marked.
    std::vector<Entry, UnfilledRoom<Entry>> _entries;
    int _shift = 0;
};

} // namespace routing
