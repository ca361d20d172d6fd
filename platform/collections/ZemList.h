#pragma once

#include "ZemError.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

/// A list of values with positions from 1 to `Size()`. A position out of range raises a `ZemError`.
///
/// Items are taken by value, so an item of the list itself may be appended or inserted.
template <class Item>
class ZEM_EXPORT ZemList {
public:
    using value_type = Item;

    ZemList() = default;
    ZemList(std::initializer_list<Item> items) : _items{items} {}
    explicit ZemList(std::vector<Item> items) : _items(std::move(items)) {}

    template <std::input_iterator Iterator>
    ZemList(Iterator first, Iterator last) : _items(first, last)
    {
    }

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    bool HasPosition(int position) const { return static_cast<std::size_t>(position) - 1 < _items.size(); }

    Item& operator[](int position) { return _items[Offset(position)]; }
    const Item& operator[](int position) const { return _items[Offset(position)]; }
    Item& First() { return (*this)[1]; }
    const Item& First() const { return (*this)[1]; }
    Item& Last() { return (*this)[Size()]; }
    const Item& Last() const { return (*this)[Size()]; }

    void Reserve(int size) { _items.reserve(static_cast<std::size_t>(size)); }
    void Append(Item item) { _items.push_back(std::move(item)); }
    void AppendAll(ZemList items) { _items.insert(end(), items.begin(), items.end()); }

    /// Makes `item` the one at `position`; `Size() + 1` appends.
    void InsertAt(int position, Item item)
    {
        _items.insert(position == Size() + 1 ? end() : begin() + Offset(position), std::move(item));
    }

    void RemovePosition(int position) { _items.erase(begin() + Offset(position)); }
    void RemoveAll() { _items.clear(); }
    /// Makes the items those from `first` to `last`, in the room that the list has when it is enough.
    template <std::input_iterator Iterator>
    void AssignAll(Iterator first, Iterator last)
    {
        _items.assign(first, last);
    }

    /// Removes the first item equal to `value` and answers the position it had, 0 when there is none.
    template <class Value = Item>
    int RemoveValue(const Value& value)
    {
        const int position = Locate(value);
        if (position != 0) RemovePosition(position);
        return position;
    }

    /// The position of the first item equal to `value` at or after `start`, 0 when there is none.
    template <class Value = Item>
    int Locate(const Value& value, int start = 1) const
    {
        const auto found = std::find(begin() + (std::clamp(start, 1, Size() + 1) - 1), end(), value);
        return found == end() ? 0 : static_cast<int>(found - begin()) + 1;
    }

    template <class Value = Item>
    bool Contains(const Value& value) const
    {
        return Locate(value) != 0;
    }

    /// Keeps the first of equal items.
    void RemoveDuplicates()
    {
        for (int position = Size(); position > 1; --position)
            if (Locate((*this)[position]) < position) RemovePosition(position);
    }

    /// Sorts in increasing order; a merge sort, which stays within bounds even among items that have no order (NaN).
    void QuickSort() { std::stable_sort(begin(), end()); }

    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    bool operator==(const ZemList&) const = default;

private:
    std::size_t Offset(int position) const
    {
        if (!HasPosition(position)) [[unlikely]]
            ZemError::IndexOutOfRange(position, Size());
        return static_cast<std::size_t>(position) - 1;
    }

    std::vector<Item> _items;
};

using ZemRawCollint = ZemList<int>;
using ZemListOfInt = ZemRawCollint;
using ZemRawColldouble = ZemList<double>;

/// The container library's arrays of records are the same lists.
template <class Item>
using ZemOmxBaseArray = ZemList<Item>;
template <class Item>
using ZemOmxBaseVector = ZemList<Item>;
