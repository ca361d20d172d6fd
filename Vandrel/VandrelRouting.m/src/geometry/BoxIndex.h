#pragma once

#include "ZemMathBox2D.h"

#include <span>
#include <vector>

namespace geometry {

/// Finds, among many boxes, those that overlap a given one.
///
/// The first few searches simply look at every box. Only an index that is asked more often sorts itself into a tree,
/// so that a small edit on a large sheet does not pay for one.
class BoxIndex {
public:
    /// Empty boxes are left out, since they overlap nothing.
    void Add(int id, const ZemMathBox2D& box);
    void Reserve(std::size_t count) { _entries.reserve(count); }

    /// Sorts the boxes into the tree at once, for an index that will be asked often. Boxes added later undo it.
    void SortNow();
    /// Sorts them into a tree of the same kind a slice at a time, a slice being about `work` boxes looked at, so that
    /// a large index can be sorted over many calls; true once it is. Until then it is searched as one not sorted.
    bool SortSome(std::size_t work);

    /// The identifiers in rising order. Boxes that only touch overlap.
    std::vector<int> Overlapping(const ZemMathBox2D& box);

    /// Appends the identifiers to `found` in no particular order, so that a caller asking about many boxes can
    /// gather them all in one list.
    void CollectOverlapping(const ZemMathBox2D& box, std::vector<int>& found);

private:
    struct Entry {
        int id;
        ZemMathBox2D box;
        ZemMathBox2D branchBox; ///< Around the entries of the branch that has this one in its middle.
    };

    /// Entries from `first`, `size` of them.
    struct Branch {
        std::size_t first;
        std::size_t size;
    };

    /// How far the split of a branch has come. First the box around its entries takes in `measured` of them. Then the
    /// entry that belongs in its middle, along the longer side of that box, is sought among those from `low` to
    /// `high`, by partitioning them about the key of one of them, the pivot: those before `less` lie below it, those
    /// from `greater` above, and those from `less` to `next` on it.
    struct Splitting {
        ZemMathBox2D around;
        std::size_t measured = 0;
        double ZemMathPoint2D::*side = &ZemMathPoint2D::x;
        std::size_t low = 0;
        std::size_t high = 0;
        double pivot = 0;
        std::size_t less = 0;
        std::size_t next = 0;
        std::size_t greater = 0;
        int rounds = 0; ///< Of partitioning, begun.
    };

    static void BuildTree(std::span<Entry> branch);
    /// Puts in the middle of the branch the entry that belongs there along its longer side, those below it before and
    /// those above after, and gives it the box around them all.
    static void Split(std::span<Entry> branch);
    /// Goes on splitting the branch by about one entry looked at for each unit of `work`, which it takes; true once it
    /// is split.
    bool GoOnSplitting(std::span<Entry> branch, std::size_t& work);
    bool GoOnSelecting(std::span<Entry> branch, std::size_t& work);
    /// Begins to partition the entries from `low` to `high`.
    void StartRound(std::span<const Entry> branch);
    static void Scan(std::span<const Entry> entries, const ZemMathBox2D& box, std::vector<int>& found);
    static void Search(std::span<const Entry> branch, const ZemMathBox2D& box, std::vector<int>& found);

    std::vector<Entry> _entries;
    int _searchCount = 0;
    std::vector<Branch> _toSplit; ///< Of the tree that `SortSome` sorts, the last first.
    Splitting _splitting;         ///< Of the last of them.
};

} // namespace geometry
