#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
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

    /// For each item that the list had, by its position then, its position now; the same for each newcomer, by its
    /// rank. `kGone` for one that the edits have removed.
    struct Positions {
        std::vector<std::size_t> ofOriginals;
        std::vector<std::size_t> ofNewcomers;
    };

    static constexpr std::size_t kGone = std::numeric_limits<std::size_t>::max();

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

    /// Calls `visit(first, count)` for each run of the list as it is now, in its order: `count` items whose origins
    /// follow one another from `first` on.
    template <class Visit>
    void ForEachRun(Visit&& visit) const
    {
        for (const Run& run : _runs) visit(run.first, run.count);
    }

    Positions Placed() const
    {
        Positions positions{std::vector<std::size_t>(_originals, kGone), std::vector<std::size_t>(_newcomers, kGone)};
        std::size_t position = 0;
        for (const Run& run : _runs) {
            std::vector<std::size_t>& placed = run.first.isNewcomer ? positions.ofNewcomers : positions.ofOriginals;
            for (std::size_t item = 0; item < run.count; ++item) placed[run.first.index + item] = position++;
        }
        return positions;
    }

    /// The items of `items`, those that the list had in their order, moved to the list as it is now, with each
    /// newcomer made by `newcomer(rank)`.
    template <class Item, class Items, class Make>
    std::vector<Item> Rearranged(Items& items, Make&& newcomer) const
    {
        std::vector<Item> rearranged;
        rearranged.reserve(_size);
        for (const Run& run : _runs) {
            if (run.first.isNewcomer) {
                for (std::size_t rank = run.first.index; rank < run.first.index + run.count; ++rank)
                    rearranged.push_back(newcomer(rank));
                continue;
            }
            const auto first = std::next(items.begin(), static_cast<std::ptrdiff_t>(run.first.index));
            const auto last = std::next(first, static_cast<std::ptrdiff_t>(run.count));
            rearranged.insert(rearranged.end(), std::make_move_iterator(first), std::make_move_iterator(last));
        }
        return rearranged;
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
