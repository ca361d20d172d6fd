#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace routing {

/// Allocates for a vector that makes room for items it writes right after: the places that `resize` adds, and one that
/// `emplace_back` adds from nothing, keep what the memory held, where `std::allocator` would fill them with the default
/// item. Every other way of adding items constructs them as usual. The items must be plain, so that a place holds one
/// once it is written.
template <class Item>
struct UnfilledRoom {
    static_assert(std::is_trivially_copyable_v<Item> && std::is_trivially_destructible_v<Item>);

    using value_type = Item;

    UnfilledRoom() = default;
    template <class Other>
    constexpr UnfilledRoom(const UnfilledRoom<Other>&) noexcept
    {
    }

    Item* allocate(std::size_t count) { return std::allocator<Item>{}.allocate(count); }
    void deallocate(Item* items, std::size_t count) noexcept { std::allocator<Item>{}.deallocate(items, count); }

    /// A place that `resize` or `emplace_back` adds from nothing.
    template <class Other>
    void construct(Other*) noexcept
    {
    }

    template <class Other, class... Arguments>
    void construct(Other* place, Arguments&&... arguments)
    {
        std::construct_at(place, std::forward<Arguments>(arguments)...);
    }

    template <class Other>
    bool operator==(const UnfilledRoom<Other>&) const noexcept
    {
        return true;
    }
};

} // namespace routing
