#pragma once

#include "Geometry.h"
#include "SteadyList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace routing {

/// Moves the items of a list after those at `numbers`, from 1 and in rising order, down over them, a run between two
/// of them at a time, and answers the end of those kept. `items` to `end` are those from the first one taken on.
template <class Iterator>
Iterator MoveOverPositions(Iterator items, Iterator end, std::span<const int> numbers)
{
    const int first = numbers.front();
    Iterator kept = items;
    for (std::size_t taken = 0; taken < numbers.size(); ++taken) {
        const Iterator runEnd = taken + 1 < numbers.size() ? items + (numbers[taken + 1] - first) : end;
        kept = std::move(items + (numbers[taken] - first + 1), runEnd, kept);
    }
    return kept;
}

/// Takes the items at `numbers`, from 1 and in rising order, out of a list in one pass; those after them move down.
template <class List>
void ErasePositions(List& list, std::span<const int> numbers)
{
    if (numbers.empty()) return;
    const auto kept = MoveOverPositions(list.begin() + (numbers.front() - 1), list.end(), numbers);
    while (list.end() != kept) list.RemovePosition(list.Size());
}

/// The same for a list written through, whose items may be brought over to a larger room.
template <class Item>
void ErasePositions(SteadyList<Item>& list, std::span<const int> numbers)
{
    if (numbers.empty()) return;
    const auto moved = static_cast<std::size_t>(numbers.front()) - 1;
    list.Write(moved, list.size() - moved,
               [&](std::span<Item> items) { MoveOverPositions(items.begin(), items.end(), numbers); });
    list.Truncate(list.size() - numbers.size());
}

/// Leaves the items that a list is made longer by without a value, for lists that are written before they are read:
/// their memory is then first touched where they are written.
template <class Item>
struct UnsetAllocator : std::allocator<Item> {
    template <class Other>
    struct rebind {
        using other = UnsetAllocator<Other>;
    };

    UnsetAllocator() = default;
    template <class Other>
    UnsetAllocator(const UnsetAllocator<Other>&) noexcept
    {
    }

    template <class Other>
    void construct(Other* item) noexcept(std::is_nothrow_default_constructible_v<Other>)
    {
        ::new (static_cast<void*>(item)) Other;
    }
    template <class Other, class... Arguments>
    void construct(Other* item, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(item)) Other(std::forward<Arguments>(arguments)...);
    }
};

/// A list of rectangles, numbered from 1, that finds those near an area in the order of their numbers.
///
/// Every route has a router of its own, so the index must cost next to nothing to build. It cuts each axis into slabs
/// and keeps, per slab, the set of the rectangles that begin no later and the set of those that end no earlier. Four
/// such sets, intersected, hold all that can overlap an area. (The tree of `geometry::BoxIndex` searches faster on a
/// large sheet, but takes longer to build than most routes take to find.) A long list is cut into more slabs, so that
/// each cell of the sheet holds a few rectangles whatever its length, and a search looks at little more than what it
/// finds.
///
/// A list that grows readies the index that takes over once its room is full while the newcomers come, a word of
/// positions for each, so that none of them pays for a whole index.
///
/// A long list also keeps, for each set, a bit per word that is set while the word may hold a rectangle. Rectangles
/// near each other mostly have numbers near each other (a sheet's symbols and routes are made side by side, a route's
/// segments follow each other), so a search reads those bits first, and then only the words where all four sets may
/// hold some rectangle.
class RectangleIndex {
    using Word = std::uint64_t;
    using Sets = std::vector<Word, UnsetAllocator<Word>>;
    static constexpr int kWordBits = 64;

public:
    class Search;

    int Size() const { return static_cast<int>(_rectangles.size()); }
    const Rectangle& operator[](int number) const { return _rectangles[static_cast<std::size_t>(number) - 1]; }

    /// A newcomer is indexed at once while the index has room for it, and found one by one beyond that until the
    /// index that takes over is ready.
    void Append(const Rectangle& rectangle)
    {
        _rectangles.Append(rectangle);
        if (_words > 0) IndexNewcomer(rectangle);
    }

    /// Changes one rectangle, in the index too.
    void Set(int number, const Rectangle& rectangle);

    /// Changes the rectangles from `number` on to `rectangles`, which are not of this list, in the index too: many at
    /// once cost a pass over the words of their positions rather than a change of each.
    void Assign(int number, std::span<const Rectangle> rectangles);

    /// Puts rectangles at `number`, from 1 to one past the last, fewer than a word holds; those from there on move as
    /// many numbers up, in the index too, and the last ones indexed may move beyond its room.
    void Insert(int number, std::span<const Rectangle> rectangles);
    void Insert(int number, const Rectangle& rectangle) { Insert(number, std::span{&rectangle, 1}); }

    /// Takes out the rectangles at `numbers`, in rising order; each after them moves down by as many as are taken out
    /// before it, in the index too, in one pass over the words from the first one taken out.
    void Erase(std::span<const int> numbers);

    void Reserve(int count) { _rectangles.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    /// Room for `count` rectangles, beyond which a list that lives long grows a few at a time however it was reserved.
    void SetRoom(int count) { _rectangles.SetRoom(static_cast<std::size_t>(std::max(count, 0))); }

    /// Indexes the rectangles that are there now, with room for some more; nothing to do when all are indexed.
    void Build();

    /// Those that lie beyond the room of the index.
    int UnindexedCount() const { return std::max(0, Size() - _words * kWordBits); }

    /// The numbers of the rectangles that overlap or touch `area`, as a range. An empty rectangle is never found.
    Search Overlapping(const Rectangle& area) const;

private:
    /// Slabs per axis: as few for a short list, and enough for a long one that a cell holds about as many rectangles
    /// as the bound says, up to a most, which bounds the memory that each rectangle takes.
    static constexpr int kFewestSlabs = 32;
    static constexpr int kMostSlabs = 128;
    static constexpr int kRectanglesPerCell = 8;

    /// The length of the sets and the slabs of an index with room for a list.
    struct Shape {
        int words;
        int summaryWords;
        int slabs;
    };

    /// The first and the last slab of a rectangle along an axis; an empty one begins after all and ends before all.
    struct Span {
        int first;
        int last;
    };

    /// The steps of a set's slabs, for a group of words that share a line of memory, between which its words may
    /// differ from both 0 and what they hold in the last step. The steps are the slabs in the order in which a word
    /// only gains bits: rising for the rectangles that begin no later, falling for those that end no earlier. A
    /// group without rectangles has `first` after all steps and `end` at the first.
    struct Run {
        int first;
        int end;
    };
    static constexpr int kGroupWords = 8;
    class Removal;

    struct Axis {
        double origin = 0;
        double slabsPerUnit = 0;
        int slabs = kFewestSlabs;
        /// The number of the last slab, from 0, as the coordinates are measured, kept so that a search works it out
        /// for none of its bounds.
        double lastSlab = kFewestSlabs - 1;
        Sets begunBy;  ///< One set per slab.
        Sets endingIn; ///< The same, for the rectangles that end in the slab or later.
        /// For each slab, a bit for each word of its set that may not be 0; empty when the sets are short.
        std::vector<Word> begunSummary;
        std::vector<Word> endingSummary;
        /// For each group of words of the sets: before `first` they are 0, and from `end` on as in the last step.
        /// As wide as the sets when they are indexed, wider than need be after some changes, and made tight by
        /// `Remove`.
        std::vector<Run> begunRuns;
        std::vector<Run> endingRuns;

        void Reset(double low, double high, int slabCount, int words, int summaryWords);
        /// The same, with sets that hold no values yet: each word is to be indexed before it is read.
        void Lay(double low, double high, int slabCount, int words, int summaryWords);
        void Insert(int position, const Span& span, int words);
        /// Widens the runs of the group of `position` to the steps where the bits of `span` join their sets.
        void Include(int position, const Span& span);
        /// Widens the runs of the groups of the words from `firstWord` to before `endWord` to all steps, which
        /// holds whatever the words hold.
        void Widen(int firstWord, int endWord);
        /// Makes the sets cumulative, and their summaries.
        void Accumulate(int words, int summaryWords);
        /// Changes the bits of one position from those of one span to those of another, as `Insert` and then
        /// `Accumulate` would set them: only the slabs between the two are written.
        void Place(int position, const Span& was, const Span& now, int words, int summaryWords);
        /// Gives the positions from `position` on the bits of `spans`, as `Insert` and then `Accumulate` would set
        /// them, word by word; those of the other positions in those words stay.
        void Assign(int position, std::span<const Span> spans, int words, int summaryWords);
        std::pair<std::vector<int>, std::vector<int>> OffsetsBySlab(std::span<const Span> spans,
                                                                    int Span::*bound) const;
        /// Moves the bits of the positions from `position` on `count` up, fewer than a word holds, leaving those
        /// clear.
        void Shift(int position, int count, int words, int summaryWords);
        /// Takes the bits of `positions`, in rising order, out of the sets, so that those after them move down, and
        /// tells the summaries of the words it writes anew: a group of words is written only in the steps where it
        /// or those that move into it may change, and beyond them only the words that then hold other bits.
        void Remove(std::span<const int> positions, int words, int summaryWords);
        static std::vector<Run> RunsWritten(const std::vector<Run>& runs, const Removal& removal, int firstGroup,
                                            int words);
        void RemoveInAllSteps(Sets& sets, std::vector<Word>& summaries, std::span<const int> positions, int words,
                              int summaryWords) const;
        /// Narrows the runs of the groups of a set from `firstGroup` on to the steps where their words change.
        void Tighten(const Sets& sets, std::vector<Run>& runs, bool isBegun, int firstGroup, int words);
        /// The same as `Remove` for one set, writing each group only in the steps of `written`, one for each group
        /// from the first that changes, and the changed words of its last step in the steps after, which its runs
        /// then are.
        void RemoveInRuns(Sets& sets, std::vector<Word>& summaries, std::vector<Run>& runs, bool isBegun,
                          const Removal& removal, std::span<const Run> written, int words, int summaryWords);
        struct LastStep;
        static LastStep LastStepAfter(const Removal& removal, const Word* lastStep, int groups, int words);
        static void WriteChangedOfLast(Word* set, Word* summary, const LastStep& last, std::size_t group,
                                       int firstWord);
        /// Gives the positions of one word the bits of `spans`, one for each from the first, as `Insert` and then
        /// `Accumulate` would set them, and no others: in every slab that word alone is written.
        void IndexWord(int word, std::span<const Span> spans, int words, int summaryWords);

        /// Never decreases with the coordinate, whatever the extent of the axis; the first slab for one that is not
        /// a number. Bounded on both sides without a branch.
        int SlabOf(double coordinate) const
        {
            const double slab = (coordinate - origin) * slabsPerUnit;
            return static_cast<int>(std::min(std::max(0.0, slab), lastSlab));
        }

        Span SpanOf(const Rectangle& rectangle, double low, double high) const
        {
            return rectangle.IsEmpty() ? Span{slabs, -1} : Span{SlabOf(low), SlabOf(high)};
        }
    };

    /// The index that takes over once the newcomers fill the room of this one, for a list as long as that room and
    /// one more. Its sets are cleared a few pages for each newcomer, so that the system gives their memory a little at
    /// a time, and then its words are built from the first on, one for each newcomer; those built follow every change.
    struct Successor {
        /// Words of the sets cleared for each newcomer, as many as four words of positions take in all of them.
        static constexpr int kClearedPositionWords = 4;

        Axis x;
        Axis y;
        Shape shape;
        std::size_t clearedWords = 0; ///< Of the sets of `x` and then those of `y`, from the first on.
        int builtWords = 0;

        /// The newcomers that it takes to make it ready.
        static int StepsFor(const Shape& shape) { return shape.words + shape.words / kClearedPositionWords + 1; }
        bool IsReady() const { return builtWords == shape.words; }
        bool Holds(int position) const { return position / kWordBits < builtWords; }
        void Place(int position, const Rectangle& was, const Rectangle& rectangle);
        /// Clears some more of the sets, or, once they are all clear, indexes the positions of the next word that is
        /// not built, those of `rectangles` that there are.
        void Step(std::span<const Rectangle> rectangles);
        void BuildWord(std::span<const Rectangle> rectangles);
        /// As the index's own operations of the same names do with its words, to those built.
        void Assign(int position, std::span<const Rectangle> rectangles);
        void Insert(int position, std::span<const Rectangle> newcomers);
        void Erase(std::span<const int> numbers);
    };

    static Shape ShapeFor(int size);

    static Span XSpanOf(const Axis& x, const Rectangle& rectangle)
    {
        return x.SpanOf(rectangle, rectangle.low.x, rectangle.high.x);
    }
    static Span YSpanOf(const Axis& y, const Rectangle& rectangle)
    {
        return y.SpanOf(rectangle, rectangle.low.y, rectangle.high.y);
    }
    Span XSpanOf(const Rectangle& rectangle) const { return XSpanOf(_x, rectangle); }
    Span YSpanOf(const Rectangle& rectangle) const { return YSpanOf(_y, rectangle); }

    bool IsIndexed(int number) const { return number <= _words * kWordBits; }

    /// Indexes a rectangle at a position within the room of the index in place of `was`, whose bits it holds; an
    /// empty one is never suspected.
    void Place(int position, const Rectangle& was, const Rectangle& rectangle);

    /// Indexes the last rectangle, just appended, and readies the index that takes over by a step.
    void IndexNewcomer(const Rectangle& rectangle);
    /// Makes the index that takes over ready by a step for a newcomer just come, and hands over to it once some
    /// rectangle lies beyond the room.
    void Grow();
    /// Axes laid out for `shape` over the extent of the rectangles, with none of their words indexed.
    void Lay(Axis& x, Axis& y, const Shape& shape) const;

    /// Grows without moving all rectangles within one change, as a long list of routes' segments does.
    SteadyList<Rectangle> _rectangles;
    Axis _x;
    Axis _y;
    int _words = 0;        ///< The length of a set; 0 when there are too few rectangles for an index to pay.
    int _summaryWords = 0; ///< Of the bits that tell which words of a set hold rectangles; 0 for short sets.
    /// Holds every rectangle that has been in the list since the index was built.
    Rectangle _extent;
    std::optional<Successor> _successor;
};

/// What a range-for over a search walks with: the search itself, which it would otherwise copy whole.
template <class Search>
class InPlace {
public:
    explicit InPlace(Search& search) : _search{&search} {}

    int operator*() const { return **_search; }
    void operator++() { ++*_search; }
    bool operator==(std::default_sentinel_t end) const { return *_search == end; }

private:
    Search* _search;
};

/// Its own iterator: it stands on one rectangle found, until there is none left.
class RectangleIndex::Search {
public:
    Search(const RectangleIndex& index, const Rectangle& area);

    InPlace<Search> begin() { return InPlace{*this}; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return _number > _size; }
    int operator*() const { return _number; }
    void operator++();

    /// The rectangle found.
    const Rectangle& Found() const { return _rectangles[_number - 1]; }

private:
    /// The bits of `word` that all four sets hold.
    static Word SharedBy(const std::array<const Word*, 4>& sets, int word);
    /// The next word of the summaries where all four sets may hold some rectangle; -1 for none.
    int NextCandidateWord();
    /// The number of the next suspect, from the word read and those of its suspects still to be looked at.
    int NextSuspect(int& word, Word& suspects);

    const RectangleIndex& _index;
    /// The rectangles, and how many, read once: the list stays as it is while a search runs.
    const Rectangle* _rectangles;
    int _size;
    Rectangle _area;
    std::array<const Word*, 4> _sets{};
    std::array<const Word*, 4> _summaries{}; ///< Of `_sets`, when the index has them.
    int _summaryWord = -1;
    Word _candidates = 0; ///< The words of the current summary word that are still to be read.
    int _word = -1;
    Word _suspects = 0; ///< Those of the current word that are still to be looked at.
    int _number = 0;
};

inline RectangleIndex::Search RectangleIndex::Overlapping(const Rectangle& area) const
{
    return {*this, area};
}

} // namespace routing
