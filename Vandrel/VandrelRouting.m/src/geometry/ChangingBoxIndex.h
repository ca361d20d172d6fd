#pragma once

#include "ZemOrvAutomaticRouting/SteadyList.h"
#include "geometry/BoxIndex.h"

#include <vector>

namespace geometry {

/// Finds, among boxes that come, change and go, those that overlap a given one.
///
/// The boxes set since the last search that indexed them wait in a short list, which each search looks at whole.
/// When it grows longer, they become a layer of indexed boxes, which joins the level of its size; the sizes of the
/// levels rise by powers of two. Once a level holds two layers, they and those of the levels below are merged into one
/// of a higher level a slice at a time, a slice for each box set, while they still answer. So setting a box costs
/// about the log of their number, and a search about its square and a slice of each merge under way, however many
/// boxes change between two searches. A box that is replaced or removed stays in its layer, is found no more, and is
/// left out when its layer is merged; once such boxes outnumber the others, all layers that are not being merged are
/// merged in the same way into one, which joins the level of its size.
class ChangingBoxIndex {
public:
    /// Gives `id`, from 1, the box in place of the one it had. An empty box overlaps nothing.
    void Set(int id, const ZemMathBox2D& box);
    void Remove(int id) { Set(id, {}); }
    /// Makes room for the identifiers up to `ids`.
    void Reserve(int ids);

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

    /// The layers of one size, and the merge of the first of them into one, when one is under way.
    struct Level {
        std::vector<Layer> layers; ///< All answer, those being merged too.
        std::size_t merging = 0;   ///< How many of the first layers are being merged.
        bool isWhole = false;      ///< Whether it leaves out the boxes no longer current, and not a full level.
        Layer merged;              ///< Their current members so far, then sorted.
        std::size_t fromLayer = 0; ///< Where the merge goes on taking members.
        std::size_t fromMember = 0;
    };

    bool IsCurrent(const Member& member) const { return _stamps[member.id - 1] == member.stamp; }
    /// Makes a layer of the waiting boxes, sorted at once.
    void IndexWaiting();
    void AddLayer(std::size_t level, Layer layer);
    /// Of the layers of `level` and those of the levels below that are not being merged.
    void StartMerge(std::size_t level, bool isWhole);
    /// Merges into one all layers that are not being merged, unless those of the highest level are.
    void MergeAllLayers();
    /// Goes on with each merge under way by a slice for each box set since it last did.
    void GoOnMerging();
    /// Goes on with the merge of the level by about `work` looks at its members; true once it is done.
    bool MergeSome(Level& level, std::size_t work);
    void FinishMerge(std::size_t level);

    // By identifier, less 1. They grow a few items at a time, so that no identifier that comes copies them all.
    routing::SteadyList<ZemMathBox2D> _boxes;
    routing::SteadyList<int> _stamps; ///< How often each was set.
    std::vector<Member> _waiting;
    std::vector<Level> _levels;  ///< The layers of the `level`-th hold at most `kWaiting << level` members each.
    std::size_t _layered = 0;    ///< Members in the layers that answer, those no longer current included.
    std::size_t _nonEmpty = 0;   ///< Identifiers with a box.
    std::size_t _unpaidSets = 0; ///< Boxes set since the merges last went on.
    std::vector<int> _searched;  ///< Kept for the searches, so as not to allocate for each.
};

} // namespace geometry
