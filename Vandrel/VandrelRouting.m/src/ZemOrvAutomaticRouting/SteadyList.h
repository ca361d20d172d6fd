#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace routing {

/// A list of plain items that grows without moving them all within one change. Once it is more than half full, it
/// takes room for twice as many, and each item that comes brings a few of those before it over, so that all are there
/// well before the room they leave is full; the list reads from the new room from then on. Items are written through
/// the list, so that those already brought over are written there too.
template <class Item>
class SteadyList {
    static_assert(std::is_trivially_copyable_v<Item>);

public:
    using value_type = Item;

    SteadyList() = default;
    SteadyList(const SteadyList& other) : _room{Room::Of(other.capacity())}, _size{other._size}
    {
        std::uninitialized_copy(other.begin(), other.end(), _room.items.get());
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

    /// Room for `count` items at least, taken at once.
    void reserve(std::size_t count)
    {
        if (count > capacity()) MoveTo(count);
    }

    void Append(std::span<const Item> items)
    {
        // Items that the room cannot hold, which only a batch larger than what has come so far can bring, move all
        // at once, as they would in a vector.
        if (_size + items.size() > capacity()) MoveTo(std::max(2 * capacity(), _size + items.size()));
        std::uninitialized_copy(items.begin(), items.end(), _room.items.get() + _size);
        _size += items.size();
        BringOver(kBroughtPerItem * items.size());
    }

    /// Writes `items` over those from `offset` on.
    void Write(std::size_t offset, std::span<const Item> items)
    {
        std::ranges::copy(items, _room.items.get() + offset);
        if (!_next.items || offset >= _brought) return;
        std::ranges::copy(items.first(std::min(items.size(), _brought - offset)), _next.items.get() + offset);
    }

private:
    /// Items brought over for each that comes: they are all there once half as many again as there were have come.
    static constexpr std::size_t kBroughtPerItem = 3;

    /// Memory for items that it does not make: the system gives its pages as they are first written.
    struct Free {
        std::size_t size = 0;
        void operator()(Item* items) const { std::allocator<Item>{}.deallocate(items, size); }
    };

    struct Room {
        std::unique_ptr<Item, Free> items;
        std::size_t size = 0;

        static Room Of(std::size_t size)
        {
            return {std::unique_ptr<Item, Free>{size > 0 ? std::allocator<Item>{}.allocate(size) : nullptr, {size}},
                    size};
        }
    };

    void Swap(SteadyList& other) noexcept
    {
        std::swap(_room, other._room);
        std::swap(_next, other._next);
        std::swap(_size, other._size);
        std::swap(_brought, other._brought);
    }

    void MoveTo(std::size_t size)
    {
        Room room = Room::Of(size);
        std::uninitialized_copy(begin(), end(), room.items.get());
        _room = std::move(room);
        _next = {};
        _brought = 0;
    }

    void BringOver(std::size_t count)
    {
        if (!_next.items) {
            if (2 * _size <= capacity()) return;
            _next = Room::Of(2 * capacity());
            _brought = 0;
        }
        const std::size_t brought = std::min(_size, _brought + count);
        std::uninitialized_copy(begin() + _brought, begin() + brought, _next.items.get() + _brought);
        _brought = brought;
        if (_brought < _size) return;
        _room = std::move(_next);
        _next = {};
        _brought = 0;
    }

    Room _room;
    Room _next; ///< The room that the items are brought over to, while they are.
    std::size_t _size = 0;
    std::size_t _brought = 0; ///< The items of `_next`, the first ones of the list.
};

} // namespace routing
