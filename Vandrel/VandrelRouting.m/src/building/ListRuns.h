#pragma once

#include "building/Renumbering.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>
#include <vector>

/// A list that insertions and removals have edited one after the other, each at a position from 0 in the list as the
/// edits before it left it. The list is held as runs of the items that it had before them, by the positions they had
/// then, and of the newcomers, by the order in which they came: an edit looks at the runs alone, mostly at the one of
/// the edit before it, and the list itself is rearranged once, in one pass over it, however many edits there were.
class ListRuns {
public:
    /// Where an item comes from: the position it had before the edits, or its rank among the newcomers.
    struct Origin {
        std::size_t index = 0;
        bool isNewcomer = false;
    };

    static constexpr std::size_t kGone = std::numeric_limits<std::size_t>::max();

    /// Where the items are after the edits.
    class Placement {
    public:
        /// The position now of the item that the list had at `original`; `kGone` for one removed.
        std::size_t PositionOf(std::size_t original) const
        {
            const std::size_t run = RunOf(original);
            return run == kGone ? kGone : _originals[run].now + (original - _originals[run].first);
        }

        /// The position now of each newcomer, by rank; `kGone` for one removed again.
        const std::vector<std::size_t>& Newcomers() const { return _newcomers; }

        /// Moves the positions of items that the list had and that stay, which count from `base`, to where those
        /// items are now; those below `base` stay as they are. A few runs move them in a pass each over plain numbers,
        /// the last first, which leaves none below the start of a run before it; many, by a look for the run of each.
        void Move(std::span<int> positions, int base) const
        {
            constexpr std::size_t kFewRuns = 16;
            if (_originals.size() <= kFewRuns) {
                for (std::size_t run = _originals.size(); run-- > 0;)
                    MoveNumbersFrom(positions, static_cast<int>(_originals[run].first) + base,
                                    static_cast<int>(ShiftOf(run) - (run == 0 ? 0 : ShiftOf(run - 1))));
                return;
            }
            // Mostly one position follows another in the same run.
            std::size_t run = kGone;
            for (int& position : positions) {
                if (position < base) continue;
                const auto original = static_cast<std::size_t>(position - base);
                if (run == kGone || original < _originals[run].first || original >= End(run)) run = RunOf(original);
                if (run != kGone)
                    position = static_cast<int>(_originals[run].now + (original - _originals[run].first)) + base;
            }
        }

    private:
        friend class ListRuns;

        struct Moved {
            std::size_t first; ///< The position of its first item before the edits.
            std::size_t count;
            std::size_t now; ///< The position of its first item after them.
        };

        std::size_t End(std::size_t run) const { return _originals[run].first + _originals[run].count; }
        std::ptrdiff_t ShiftOf(std::size_t run) const
        {
            return static_cast<std::ptrdiff_t>(_originals[run].now) -
                   static_cast<std::ptrdiff_t>(_originals[run].first);
        }

        /// The run that holds the item that the list had at `original`, or `kGone`.
        std::size_t RunOf(std::size_t original) const
        {
            const auto after = std::ranges::upper_bound(_originals, original, {}, &Moved::first);
            if (after == _originals.begin()) return kGone;
            const auto run = static_cast<std::size_t>(after - _originals.begin()) - 1;
            return original < End(run) ? run : kGone;
        }

        std::vector<Moved> _originals; ///< In their order, which is that of the list before and after.
        std::vector<std::size_t> _newcomers;
    };

    explicit ListRuns(std::size_t size) : _size{size}, _originals{size}
    {
        if (size > 0) _runs.push_back({{0, false}, size});
    }

    std::size_t Size() const { return _size; }

    /// The item at a position below `Size()`.
    Origin At(std::size_t position)
    {
        Seek(position);
        return Within(_runs[_cursor].first, position - _cursorStart);
    }

    /// A newcomer at a position up to `Size()`; answers its rank.
    std::size_t Insert(std::size_t position)
    {
        const std::size_t rank = _newcomers++;
        Seek(position);
        const std::size_t offset = position - _cursorStart;
        if (offset > 0) {
            // The run is cut in two, and the newcomer goes between.
            Run& cut = _runs[_cursor];
            const Run tail{Within(cut.first, offset), cut.count - offset};
            cut.count = offset;
            _runs.insert(RunAt(_cursor + 1), tail);
            MoveCursorOn();
        }
        // After the newcomer before it, it is one run with it.
        if (_cursor > 0) {
            const Run& previous = _runs[_cursor - 1];
            if (previous.first.isNewcomer && previous.first.index + previous.count == rank) {
                MoveCursorBack();
                ++_runs[_cursor].count;
                ++_size;
                return rank;
            }
        }
        _runs.insert(RunAt(_cursor), Run{{rank, true}, 1});
        ++_size;
        return rank;
    }

    /// Removes the item at a position below `Size()`; answers where it came from.
    Origin Erase(std::size_t position)
    {
        Seek(position);
        Run& held = _runs[_cursor];
        const std::size_t offset = position - _cursorStart;
        const Origin origin = Within(held.first, offset);
        --_size;
        if (held.count == 1) {
            _runs.erase(RunAt(_cursor));
            JoinBefore(_cursor);
        } else if (offset == 0) {
            held.first.index += 1;
            --held.count;
        } else if (offset + 1 == held.count) {
            --held.count;
        } else {
            const Run tail{Within(held.first, offset + 1), held.count - offset - 1};
            held.count = offset;
            _runs.insert(RunAt(_cursor + 1), tail);
        }
        return origin;
    }

    Placement Placed() const
    {
        Placement placement;
        placement._newcomers.assign(_newcomers, kGone);
        std::size_t position = 0;
        for (const Run& run : _runs) {
            if (run.first.isNewcomer) {
                for (std::size_t rank = run.first.index; rank < run.first.index + run.count; ++rank)
                    placement._newcomers[rank] = position++;
                continue;
            }
            placement._originals.push_back({run.first.index, run.count, position});
            position += run.count;
        }
        return placement;
    }

    /// Moves the items from `items` on, those that the list had in their order followed by room up to the larger of
    /// its sizes before and after the edits, in place to where the edits have put them, and makes each newcomer there
    /// by `newcomer(rank)`. The room after the list as it is now is left as it is.
    template <class Iterator, class Make>
    void RearrangeAt(Iterator items, Make&& newcomer) const
    {
        const Placement placement = Placed();
        const auto at = [&](std::size_t position) { return items + static_cast<std::ptrdiff_t>(position); };
        // Those that move down go first, from the start, and those that move up next, from the end, so that no item is
        // written over before it has moved.
        for (const Placement::Moved& run : placement._originals)
            if (run.now < run.first) std::move(at(run.first), at(run.first + run.count), at(run.now));
        for (auto run = placement._originals.rbegin(); run != placement._originals.rend(); ++run)
            if (run->now > run->first)
                std::move_backward(at(run->first), at(run->first + run->count), at(run->now + run->count));
        for (std::size_t rank = 0; rank < placement._newcomers.size(); ++rank)
            if (const std::size_t position = placement._newcomers[rank]; position != kGone)
                *at(position) = newcomer(rank);
    }

    /// The same for a vector that holds the items that the list had, which takes the room first and lets go of what
    /// is left of it after.
    template <class Item, class Make>
    void Rearrange(std::vector<Item>& items, Make&& newcomer) const
    {
        items.resize(std::max(items.size(), _size));
        RearrangeAt(items.begin(), newcomer);
        items.resize(_size);
    }

private:
    struct Run {
        Origin first;
        std::size_t count;
    };

    using Iterator = std::vector<Run>::iterator;

    Iterator RunAt(std::size_t run) { return _runs.begin() + static_cast<std::ptrdiff_t>(run); }

    static Origin Within(Origin first, std::size_t offset) { return {first.index + offset, first.isNewcomer}; }

    /// Brings the cursor to the run that holds `position`, or past the last run for the size, walking from where the
    /// last edit left it.
    void Seek(std::size_t position)
    {
        while (_cursorStart > position) MoveCursorBack();
        while (_cursor < _runs.size() && position >= _cursorStart + _runs[_cursor].count) MoveCursorOn();
    }

    void MoveCursorOn() { _cursorStart += _runs[_cursor++].count; }
    void MoveCursorBack() { _cursorStart -= _runs[--_cursor].count; }

    /// Two runs that meet where one has gone, the origins of the second following those of the first, are made one,
    /// at which the cursor then stands.
    void JoinBefore(std::size_t run)
    {
        if (run == 0 || run >= _runs.size()) return;
        const Run& previous = _runs[run - 1];
        const Run& next = _runs[run];
        if (previous.first.isNewcomer != next.first.isNewcomer ||
            previous.first.index + previous.count != next.first.index)
            return;
        const std::size_t joined = next.count;
        _runs.erase(RunAt(run));
        MoveCursorBack();
        _runs[_cursor].count += joined;
    }

    std::vector<Run> _runs;
    std::size_t _size;
    std::size_t _originals;
    std::size_t _newcomers = 0;
    /// The run that the last edit looked at, and the position of its first item.
    std::size_t _cursor = 0;
    std::size_t _cursorStart = 0;
};
