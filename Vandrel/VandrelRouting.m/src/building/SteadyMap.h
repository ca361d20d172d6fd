#pragma once

#include "building/MaybeKept.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// A map whose growth takes no pass over all that it holds at once, as laying out the buckets of a large table again
/// would. Once as many keys have been put in its table as it has room for, one with room for twice as many as the map
/// holds takes over, and each key put in after that brings two of the former table's along, so that the former one is
/// empty long before the new one is full. The table that takes over is laid out while the one before it fills its
/// second half, a share for each key put in, so that no key put in lays out a whole table either. Values stay where
/// they are while others come and go.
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
        const std::size_t hash = HashOf(key);
        if (const Node* known = _latest.Find(key, hash)) return &known->value;
        if (!FormerMayHold(hash)) return nullptr;
        const Node* known = _former.Find(key, hash);
        return known ? &known->value : nullptr;
    }

    Value* Find(Key key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// False only for a key that it does not hold.
    bool MayHold(Key key) const
    {
        const std::size_t hash = HashOf(key);
        return _latest.keys.MayHold(hash) || FormerMayHold(hash);
    }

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
        const std::size_t hash = HashOf(key);
        std::unique_ptr<Node> known{_latest.Extract(key, hash)};
        if (!known && FormerMayHold(hash)) known.reset(_former.Extract(key, hash));
        return known != nullptr;
    }

    void Clear()
    {
        _latest.DeleteKeys();
        _former = {};
        _next = {};
        _brought = 0;
        _latest.Prepare(_room);
        _latest.LayOut(1, 1);
    }

    /// Makes room for as many keys, and brings all that the former table holds over, in one pass over what it holds:
    /// for a caller that reads as many keys whole, so that the edits after it find each key with one look-up.
    void Reserve(std::size_t count)
    {
        if (count > _room) TakeOver(std::max(count, 2 * Size()));
        BringOver(_former.count);
    }

    std::size_t Size() const { return _latest.count + _former.count; }

    template <class Visit>
    void ForEachKey(Visit visit) const
    {
        for (const Table* table : {&_latest, &_former})
            for (const Node* head : table->heads)
                for (const Node* node = head; node; node = node->next) visit(node->key);
    }

private:
    static constexpr std::size_t kBroughtPerAdded = 2;
    static constexpr std::size_t kFewestRoom = 64;

    struct Node {
        Key key;
        Value value{};
        Node* next = nullptr;
    };

    /// Chains of keys from heads by slot, whose number is made of the highest bits of a mix of the key's hash. It owns
    /// the keys in its chains, and one moved from is empty.
    struct Table {
        std::vector<Node*> heads; ///< As many as the slots once laid out, fewer while it is.
        std::size_t slots = 0;
        std::size_t count = 0;
        MaybeKept keys;

        Table() = default;
        Table(Table&& other) noexcept
            : heads{std::exchange(other.heads, {})}, slots{std::exchange(other.slots, 0)},
              count{std::exchange(other.count, 0)}, keys{std::move(other.keys)}
        {
        }
        Table& operator=(Table&& other) noexcept
        {
            if (this == &other) return *this;
            DeleteKeys();
            heads = std::exchange(other.heads, {});
            slots = std::exchange(other.slots, 0);
            count = std::exchange(other.count, 0);
            keys = std::move(other.keys);
            return *this;
        }
        ~Table() { DeleteKeys(); }

        std::size_t SlotOf(std::size_t hash) const
        {
            constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
            const auto mixed = static_cast<unsigned __int128>(static_cast<std::uint64_t>(hash) * kGoldenRatio);
            return static_cast<std::size_t>(mixed * slots >> 64);
        }

        Node* Find(Key key, std::size_t hash) const
        {
            if (count == 0) return nullptr;
            Node* node = heads[SlotOf(hash)];
            while (node && !(node->key == key)) node = node->next;
            return node;
        }

        /// The node of the key, taken out of its chain, or null.
        Node* Extract(Key key, std::size_t hash)
        {
            if (count == 0) return nullptr;
            for (Node** link = &heads[SlotOf(hash)]; *link; link = &(*link)->next) {
                if (!((*link)->key == key)) continue;
                Node* node = *link;
                *link = node->next;
                --count;
                return node;
            }
            return nullptr;
        }

        void Link(Node* node, std::size_t hash)
        {
            Node*& head = heads[SlotOf(hash)];
            node->next = head;
            head = node;
            keys.Mark(hash);
            ++count;
        }

        /// Has room for as many slots, with none laid out.
        void Prepare(std::size_t slotCount)
        {
            slots = slotCount;
            count = 0;
            heads.clear();
            heads.reserve(slots);
            keys.Prepare(slots);
        }

        /// Lays out the slots and marks up to `parts` in `whole` of them, all of them once `parts` reaches `whole`.
        void LayOut(std::size_t parts, std::size_t whole)
        {
            const std::size_t laid = parts >= whole ? slots : slots * parts / whole;
            if (laid > heads.size()) heads.resize(laid, nullptr);
            keys.LayOut(parts, whole);
        }

        /// A pass over the slots while it holds keys.
        void DeleteKeys()
        {
            if (count == 0) return;
            for (Node*& head : heads)
                for (Node* node = std::exchange(head, nullptr); node;) delete std::exchange(node, node->next);
            count = 0;
        }
    };

    static std::size_t HashOf(Key key) { return Hash{}(key); }

    bool FormerMayHold(std::size_t hash) const { return _former.count != 0 && _former.keys.MayHold(hash); }

    /// The value of the key, and whether it is new.
    std::pair<Value&, bool> Put(Key key)
    {
        const std::size_t hash = HashOf(key);
        if (Node* known = _latest.Find(key, hash)) return {known->value, false};
        // While nothing is brought over and no takeover is due, the key goes in at once.
        if (_former.count == 0 && !IsFull()) return {PutIn(new Node{key}, hash), true};
        if (FormerMayHold(hash))
            if (Node* former = _former.Extract(key, hash)) return {PutIn(former, hash), false};
        if (IsFull()) TakeOver(2 * Size());
        Value& added = PutIn(new Node{key}, hash);
        BringOver(kBroughtPerAdded);
        return {added, true};
    }

    bool IsFull() const { return _latest.count >= _room || _latest.keys.Marks() >= _room; }

    Value& PutIn(Node* node, std::size_t hash)
    {
        _latest.Link(node, hash);
        LayOutNext();
        return node->value;
    }

    /// Once the latest table is half full, of keys or of marks, the next one takes twice as much room and is laid out
    /// as far as the latest one has filled its second half.
    void LayOutNext()
    {
        const std::size_t filled = std::max(_latest.count, _latest.keys.Marks());
        const std::size_t half = _room / 2;
        if (filled < half || _room == 0) return;
        if (_next.slots == 0) _next.Prepare(2 * _room);
        _next.LayOut(filled - half + 1, _room - half);
    }

    /// The latest table becomes the former one. With two brought along per key added, the former one is empty once half
    /// as many again as it holds have been put in the new one, at most; room for twice as many lets no takeover come
    /// before. The table laid out ahead takes over when it has room enough and not more than twice that, as it has
    /// while the map grows.
    void TakeOver(std::size_t room)
    {
        BringOver(_former.count);
        _room = std::max(room, kFewestRoom);
        std::swap(_former, _latest);
        if (_next.slots >= _room && _next.slots <= 2 * _room) {
            std::swap(_latest, _next);
            _room = _latest.slots;
        } else {
            _latest.Prepare(_room);
        }
        _latest.LayOut(1, 1);
        _next = {};
        _brought = 0;
    }

    /// Brings keys of the former table over, from its first slot on.
    void BringOver(std::size_t count)
    {
        for (; count > 0 && _former.count != 0; --count) {
            while (!_former.heads[_brought]) ++_brought;
            Node* node = _former.heads[_brought];
            _former.heads[_brought] = node->next;
            --_former.count;
            _latest.Link(node, HashOf(node->key));
        }
        if (_former.count == 0 && !_former.heads.empty()) _former = {};
    }

    Table _latest;
    Table _former;
    Table _next;              ///< The one laid out to take over from the latest, while it is.
    std::size_t _room = 0;    ///< The keys that `_latest` takes before another takes over.
    std::size_t _brought = 0; ///< The slots of `_former`, from the first, that are empty for good.
};
