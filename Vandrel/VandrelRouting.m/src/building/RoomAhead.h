#pragma once

#include <algorithm>
#include <cstddef>

/// Gives a vector twice its room, at once, when `count` more items would take more than `eighths` eighths of it. The
/// lists that grow with a sheet's symbols outgrow their rooms in the same edit, each moving all its items and writing
/// the pages of its new room, which the system gives as they are first written; lists that take their room ahead at
/// other shares of it move in other edits.
template <class List>
void MakeRoomAhead(List& list, std::size_t count, std::size_t eighths)
{
    constexpr std::size_t kLeastRoom = 8;
    if (8 * (list.size() + count) > eighths * list.capacity())
        list.reserve(std::max({2 * list.capacity(), list.size() + count, kLeastRoom}));
}
