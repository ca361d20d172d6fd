#pragma once

#include "Tables.h"
#include "ZemList.h"

#include <vector>

namespace edition {

enum class SelectionLevel {
    Selected = 1, ///< By the caller.
    Impacted = 2  ///< Brought in through another element.
};

struct SelectionEntry {
    int _EditSelElement = 0;
    int _EditSelTag = 0; ///< The element's tag when it was last added.
    SelectionLevel _EditSelectionLevel = SelectionLevel::Selected;
    int _EditSelNbPt = 0;                  ///< How many points a route had when it was added.
    std::vector<bool> _EditSelPointFlag{}; ///< Which of them are selected.

    bool IsImpacted() const { return _EditSelectionLevel == SelectionLevel::Impacted; }

    bool HasFlag(int point) const { return point >= 1 && point <= std::ssize(_EditSelPointFlag); }
    bool IsPointSelected(int point) const { return HasFlag(point) && _EditSelPointFlag[point - 1]; }
    bool IsEndSelected(RouteEnd end) const { return IsPointSelected(IndexFromEnd(end, _EditSelNbPt)); }

    bool IsFullySelected() const
    {
        for (int point = 1; point <= _EditSelNbPt; ++point)
            if (!IsPointSelected(point)) return false;
        return _EditSelNbPt > 1;
    }
};

/// One level of selection: at most one entry per element, in the order of their arrival. Adding or removing an entry
/// invalidates the references to the others.
class Selection {
public:
    bool _EditWholeViewMode = false; ///< The whole view was selected for the next move.

    int Size() const { return _entries.Size(); }
    bool IsEmpty() const { return _entries.IsEmpty(); }
    bool Contains(int id) const { return PositionOf(id) != 0; }

    /// Null for an element that is not selected.
    SelectionEntry* Find(int id) { return Contains(id) ? &_entries[PositionOf(id)] : nullptr; }
    const SelectionEntry* Find(int id) const { return Contains(id) ? &_entries[PositionOf(id)] : nullptr; }

    const SelectionEntry& operator[](int position) const { return _entries[position]; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    void Append(SelectionEntry entry);
    void Remove(const std::vector<int>& ids);

private:
    int PositionOf(int id) const { return id >= 1 && id < std::ssize(_positions) ? _positions[id] : 0; }

    ZemList<SelectionEntry> _entries;
    std::vector<int> _positions; ///< By element Id.
};

} // namespace edition
