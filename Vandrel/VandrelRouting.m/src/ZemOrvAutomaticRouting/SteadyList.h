#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace routing {

/// A list of plain items that grows without moving them all within one change. Once it is more than half full, it
/// takes room for twice as many, and the items that come bring some of those before it over, a few for each, enough
/// that all are there before the room they leave is full; the list reads from the new room from then on. Items are
/// written through the list, so that those already brought over are written there too.
///
/// The room that the items leave is given back a megabyte at a time over the bringings that follow, rather than at
/// once: the system takes a large room back page by page, in one pause as long as several edits.
///
/// A short list, of a few pages, moves to its larger room at once when it is full, as a vector does, since that costs
/// less than bringing its items over. So does a list that lives as long as one computation, whose room is given by
/// `reserve`. A longer one does not, since the system takes about as long to give a page first written as to copy it
/// many times over, and the lists that grow with a sheet outgrow their rooms in the same edits.
template <class Item>
class SteadyList {
    static_assert(std::is_trivially_copyable_v<Item>);
    static_assert(alignof(Item) <= alignof(std::max_align_t));

public:
    using value_type = Item;

    SteadyList() = default;
    SteadyList(const SteadyList& other)
        : _room{Room::Of(other.capacity())}, _size{other._size}, _reserved{other._reserved}
    {
        std::uninitialized_copy(other.begin(), other.end(), _room.items.get());
        NoteWhenDue();
    }
    SteadyList(SteadyList&& other) noexcept { Swap(other); }
    /// Keeps its room when that holds the items of `other`, as a vector does.
    SteadyList& operator=(const SteadyList& other)
    {
        if (this == &other) return *this;
        if (capacity() < other._size) _room = Room::Of(other.capacity());
        std::uninitialized_copy(other.begin(), other.end(), _room.items.get());
        _size = other._size;
        _next = {};
        _brought = 0;
        NoteWhenDue();
        return *this;
    }
    SteadyList& operator=(SteadyList&& other) noexcept
    {
        SteadyList moved{std::move(other)};
        Swap(moved);
        return *this;
    }

    std::size_t size() const { return _size; }
    std::size_t capacity() const { return _room.size; }
    const Item* begin() const { return _room.items.get(); }
    const Item* end() const { return begin() + _size; }
    const Item& operator[](std::size_t offset) const { return _room.items.get()[offset]; }

    /// Room for `count` items at least, taken at once, which the list fills before it brings any over.
    void reserve(std::size_t count)
    {
        if (count > capacity()) MoveTo(count);
        _reserved = std::max(_reserved, count);
        if (!_next.items) NoteWhenDue();
    }

    /// Room for `count` items, as many as it holds at least, taken at once when it has another, which it grows beyond a
    /// few at a time however it was reserved.
    void SetRoom(std::size_t count)
    {
        if (std::max(count, _size) != capacity()) MoveTo(std::max(count, _size));
        _reserved = 0;
        if (!_next.items) NoteWhenDue();
    }

    void Append(std::span<const Item> items)
    {
        Append(items.size(), [&](std::span<Item> room) { std::ranges::copy(items, room.begin()); });
    }

    void Append(const Item& item)
    {
        Append(1, [&](std::span<Item> room) { room.front() = item; });
    }

    /// Appends `count` items, which `write` is given to write.
    template <class Writer>
    void Append(std::size_t count, Writer write)
    {
        // Items that the room cannot hold, which only a batch about as large as the list can bring, move all at
        // once, as they would in a vector.
        if (_size + count > capacity()) MoveTo(std::max(2 * capacity(), _size + count));
        write(std::span<Item>{_room.items.get() + _size, count});
        _size += count;
        if (_size > _dueAfter) BringOver(count);
    }

    /// Writes `items` over those from `offset` on.
    void Write(std::size_t offset, std::span<const Item> items)
    {
        Write(offset, items.size(), [&](std::span<Item> written) { std::ranges::copy(items, written.begin()); });
    }

    /// Has `write` write over the `count` items from `offset` on.
    template <class Writer>
    void Write(std::size_t offset, std::size_t count, Writer write)
    {
        write(std::span<Item>{_room.items.get() + offset, count});
        if (!_next.items || offset >= _brought) return;
        std::copy_n(begin() + offset, std::min(count, _brought - offset), _next.items.get() + offset);
    }

    /// Writes `item` over the one at `offset`.
    void Set(std::size_t offset, const Item& item) { Write(offset, std::span{&item, 1}); }

    /// Drops the items from `count` on; the room stays.
    void Truncate(std::size_t count)
    {
        _size = std::min(_size, count);
        _brought = std::min(_brought, _size);
        // Those still to be brought are fewer, but the next newcomer brings some at once.
        if (_next.items) _dueAfter = std::min(_dueAfter, _size);
    }

private:
    /// Items brought over for each that comes, at the least: they are all there once half as many again as there
    /// were have come.
    static constexpr std::size_t kBroughtPerItem = 3;
    /// Newcomers that come between two that bring items over, each of which brings those of all since the last.
    static constexpr std::size_t kNewcomersPerBringing = 16;
    /// The most room, in bytes, that a list moves out of at once: four pages.
    static constexpr std::size_t kMovedAtOnce = std::size_t{1} << 14;
    /// The room, in bytes, given back at once, at the least, from the room that the items have left: the system
    /// takes it back in about a tenth of a millisecond.
    static constexpr std::size_t kGivenBackAtOnce = std::size_t{1} << 20;
    static constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

    /// Memory for items that it does not make: the system gives its pages as they are first written. It is taken
    /// from the C heap, which can give back the end of a room and keep the rest where it is.
    struct Free {
        void operator()(Item* items) const { std::free(items); }
    };

    struct Room {
        std::unique_ptr<Item, Free> items;
        std::size_t size = 0;

        static Room Of(std::size_t size)
        {
            if (size == 0) return {};
            if (size > std::numeric_limits<std::size_t>::max() / sizeof(Item)) throw std::bad_alloc{};
            auto* items = static_cast<Item*>(std::malloc(size * sizeof(Item)));
            if (!items) throw std::bad_alloc{};
            return {std::unique_ptr<Item, Free>{items}, size};
        }

        /// Gives back the room of its last `count` items, or all of it when it holds no more; what it keeps, it keeps
        /// where it is, and a room that the heap does not make smaller stays as it was.
        void GiveBack(std::size_t count)
        {
            if (count >= size) {
                *this = {};
                return;
            }
            if (void* kept = std::realloc(items.get(), (size - count) * sizeof(Item))) {
                (void)items.release();
                items.reset(static_cast<Item*>(kept));
                size -= count;
            }
        }
    };

    void Swap(SteadyList& other) noexcept
    {
        std::swap(_room, other._room);
        std::swap(_next, other._next);
        std::swap(_left, other._left);
        std::swap(_owedBack, other._owedBack);
        std::swap(_size, other._size);
        std::swap(_brought, other._brought);
        std::swap(_reserved, other._reserved);
        std::swap(_dueAfter, other._dueAfter);
    }

    /// Out of line, as `BringOver` is, so that an append that needs neither costs a few instructions where it is made.
    [[gnu::noinline]] void MoveTo(std::size_t size)
    {
        Room room = Room::Of(size);
        std::uninitialized_copy(begin(), end(), room.items.get());
        _room = std::move(room);
        _next = {};
        _brought = 0;
        NoteWhenDue();
    }

    /// The size beyond which a newcomer begins to bring items over, while none are: never for a short list, and half
    /// its room for the others, or all that was reserved of it.
    void NoteWhenDue()
    {
        const bool isShort = capacity() <= kMovedAtOnce / sizeof(Item);
        _dueAfter = isShort ? kNever : std::max(capacity() / 2, _reserved);
    }

    /// Brings some items over for `count` that came, and for those that come before the next bringing, as many as the
    /// room left needs to hold them all.
    [[gnu::noinline]] void BringOver(std::size_t count)
    {
        if (!_next.items) {
            _next = Room::Of(2 * capacity());
            _brought = 0;
        }
        const std::size_t left = capacity() - _size;
        const std::size_t pending = _size - _brought;
        const std::size_t perItem = left == 0 ? pending : std::max(kBroughtPerItem, pending / left + 1);
        const std::size_t brought = std::min(_size, _brought + (count + kNewcomersPerBringing) * perItem);
        std::uninitialized_copy(begin() + _brought, begin() + brought, _next.items.get() + _brought);
        // As many as are brought over, so that the room left is given back before the next one is, since the room
        // that follows brings twice as many over; in large pieces, since the heap takes a piece back as it takes a
        // room back, with a pass over the small pieces that it holds.
        _owedBack += brought - _brought;
        if (_owedBack * sizeof(Item) >= kGivenBackAtOnce) {
            _left.GiveBack(_owedBack);
            _owedBack = 0;
        }
        _brought = brought;
        _dueAfter = std::min(_size + kNewcomersPerBringing, capacity() - 1);
        if (_brought < _size) return;
        _left = std::move(_room);
        _owedBack = 0;
        _room = std::move(_next);
        _next = {};
        _brought = 0;
        NoteWhenDue();
    }

    Room _room;
    Room _next;                ///< The room that the items are brought over to, while they are.
    Room _left;                ///< What remains of the room that the items last left, while it is given back.
    std::size_t _owedBack = 0; ///< The items brought over since `_left` was last made smaller.
    std::size_t _size = 0;
    std::size_t _brought = 0; ///< The items of `_next`, the first ones of the list.
    std::size_t _reserved = 0;
    std::size_t _dueAfter = kNever; ///< The size beyond which the next newcomer brings items over.
};

} // namespace routing
