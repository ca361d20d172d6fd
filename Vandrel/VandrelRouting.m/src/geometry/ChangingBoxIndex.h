#pragma once

#include "geometry/BoxIndex.h"

#include <vector>

namespace geometry {

/// Finds, among boxes that come, change and go, those that overlap a given one.
///
/// The boxes set since the last search that indexed them wait in a short list, which each search looks at whole.
/// When it grows longer, they join layers of indexed boxes whose sizes rise by powers of two, each merged into the
/// next larger one as it fills, so that setting a box costs about the log of their number, and a search about its
/// square, however many boxes change between two searches. A box that is replaced or removed stays in its layer, is
/// found no more, and is left out when its layer is merged, or when such boxes outnumber the others.
class ChangingBoxIndex {
public:
    /// Gives `id`, from 1, the box in place of the one it had. An empty box overlaps nothing.
    void Set(int id, const ZemMathBox2D& box);
    void Remove(int id) { Set(id, {}); }

    /// Appends to `found`, in no particular order and each once, the identifiers whose box overlaps `box`. Boxes
    /// that only touch overlap.
    void CollectOverlapping(const ZemMathBox2D& box, std::vector<int>& found);

private:
    /// An identifier with the box that it had when it was set for the `stamp`-th time.
    struct Member {
        int id;
        int stamp;
    };

    struct Layer {
        BoxIndex index; ///< Over the boxes of the members, by their place in `members`, from 1.
        std::vector<Member> members;
    };

    bool IsCurrent(const Member& member) const { return _stamps[member.id - 1] == member.stamp; }
    /// Moves the waiting boxes into the layers; with `isWhole`, all into one.
    void Merge(bool isWhole);

    std::vector<ZemMathBox2D> _boxes; ///< Of each identifier, less 1.
    std::vector<int> _stamps;         ///< How often each was set.
    std::vector<Member> _waiting;
    std::vector<Layer> _layers; ///< The `layer`-th holds at most `kWaiting << layer` members.
    std::size_t _layered = 0;   ///< Members in the layers, those no longer current included.
    std::size_t _nonEmpty = 0;  ///< Identifiers with a box.
    std::vector<int> _searched; ///< Kept for the searches, so as not to allocate for each.
};

} // namespace geometry
