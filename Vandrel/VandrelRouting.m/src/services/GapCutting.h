#pragma once

#include "OrvGapIntersection.h"
#include "ZemHandle.h"
#include "ZemList.h"
#include "ZemMathBox2D.h"
#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"
#include "ZemOrvAutomaticRouting/SteadyList.h"
#include "geometry/ChangingBoxIndex.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

/// The means to cut the gaps of routes where they cross other routes, symbols and texts, shared by the evaluation of
/// a whole view and by the one that follows an edit.
namespace gaps {

using Points = ZemListValZemMathPoint2D;
using Objects = ZemListValZemBaseUnknown_var;

/// A closed outline of a symbol or text, in view coordinates.
struct Outline {
    ZemBaseUnknown_var object;
    Points points;
};

/// The room that a crossed object asks for, which is the number of its line type; nothing when it is not drawn.
using LineRoom = std::optional<double>;

/// Polylines that may cut a route, and the means to find those that come near one. Their points lie one after the
/// other in large blocks: thousands of small lists would lie scattered over the heap, and be slow to make and to free.
///
/// Each has a slot, from 1, for as long as it is kept, and a rank, which is the order in which a route meets them:
/// that of its slot unless it is given another one. A removed one lets go of its object at once, and leaves its slot,
/// found no more, to one that comes once the slots of those removed are released: so the slots of those kept never
/// change, and nothing is ever given a slot anew. The order in which they came is kept apart.
class Cutters {
public:
    /// Adds one, in the slot of one removed and released when there is one, or else in the next slot, and gives its
    /// slot.
    int Add(ZemBaseUnknown_var object, std::span<const ZemMathPoint2D> points);

    /// The slots, those left empty included.
    int Size() const { return static_cast<int>(_objects.size()); }
    /// Null for a removed one.
    const ZemBaseUnknown_var& ObjectAt(int slot) const { return _objects[slot - 1]; }
    std::span<const ZemMathPoint2D> PointsAt(int slot) const;
    const ZemMathBox2D& BoxAt(int slot) const { return _boxes[slot - 1]; }
    bool IsKept(int slot) const { return _isKept[slot - 1]; }
    double RankOf(int slot) const { return _ranks[slot - 1]; }
    void SetRank(int slot, double rank) { _ranks.Set(slot - 1, rank); }
    /// Rises with each one added, whatever its slot.
    std::uint64_t ArrivalOf(int slot) const { return _arrivals[slot - 1]; }

    /// That of the polyline at `slot`, asked of its object once.
    LineRoom LineRoomAt(int slot);
    /// Whether it was asked for, and what it was.
    const std::optional<LineRoom>& KnownLineRoomAt(int slot) const { return _rooms[slot - 1]; }
    void ForgetLineRoom(int slot) { _rooms.Set(slot - 1, std::nullopt); }

    /// The slots of all that can cross those segments of the polyline, in rising rank.
    std::vector<int> Near(std::span<const ZemMathPoint2D> polyline, std::span<const int> segments);

    /// The slots of all whose box overlaps `box`, in no particular order.
    void CollectOverlapping(const ZemMathBox2D& box, std::vector<int>& found);

    /// Gives the one at `slot` new points, and forgets its room.
    void Replace(int slot, std::span<const ZemMathPoint2D> points);
    /// Its slot stays empty until the next release.
    void Remove(int slot);
    /// The slots of those removed since the last release may be taken by those added from now on.
    void ReleaseRemoved();

private:
    /// Where the points of one lie, how many it may take there, and the generation of the blocks that hold them.
    struct Span {
        ZemMathPoint2D* first;
        std::size_t size;
        std::size_t room;
        std::uint64_t generation;
    };

    /// Of one removed and released, or else a new one, empty.
    int TakeSlot();
    /// Puts the points where the span has room for them, or else in new room.
    void Place(int slot, std::span<const ZemMathPoint2D> points);
    /// Room for `count` points after those taken last in the current block, or at the start of a new one when it has
    /// no more, or in a block of their own when they fill one.
    ZemMathPoint2D* TakeRoom(std::size_t count);
    /// Once the room that none takes outnumbers the points, begins to give all new room in new blocks, and then goes
    /// on doing so for a few of those in the blocks before, in the order of their slots, with each one placed.
    void PackSome();

    /// Points in each block, and so in a span that begins one.
    static constexpr std::size_t kBlockPoints = 4096;
    /// Below this, room that none takes is not worth packing the points.
    static constexpr std::size_t kFewestUnusedPoints = 4096;
    /// Slots whose points are given new room for each one placed while the points are packed.
    static constexpr std::size_t kPackedPerPlaced = 16;

    // By slot, from the first. They grow a few items at a time, so that one that comes as the view grows never
    // copies all the others at once; the points lie in blocks that stay where they are, which `PointsAt` hands out
    // spans of.
    std::deque<ZemBaseUnknown_var> _objects;
    routing::SteadyList<Span> _spans;
    routing::SteadyList<ZemMathBox2D> _boxes;
    routing::SteadyList<bool> _isKept;
    routing::SteadyList<double> _ranks; ///< Only their order counts, so a newcomer can take one between two others.
    routing::SteadyList<std::uint64_t> _arrivals;
    geometry::ChangingBoxIndex _index;                   ///< Over the boxes, by slot.
    routing::SteadyList<std::optional<LineRoom>> _rooms; ///< Unset until asked for.
    std::vector<int> _removed;                           ///< Since the last release.
    std::vector<int> _free;                              ///< Released, for those to come.
    std::uint64_t _arrived = 0;
    using Block = std::unique_ptr<ZemMathPoint2D[]>;
    Block _block; ///< Of the current generation, which gives room from `_blockFill` on.
    std::size_t _blockFill = 0;
    std::vector<Block> _blocks;       ///< The others of the current generation.
    std::vector<Block> _formerBlocks; ///< While the points are packed out of them.
    std::uint64_t _generation = 0;
    std::size_t _takenPoints = 0;  ///< Of the current blocks, up to where each is filled.
    std::size_t _unusedPoints = 0; ///< Of those, in the room of none.
    int _packedSlots = 0;          ///< Those before it are in the current blocks, while the points are packed.
};

/// The gaps of one route, cut by what the flags ask for, in route order and with each chain of overlapping gaps made
/// one. `spacing` is kept free on both sides of each gap; `priority` tells which segments yield to other routes.
std::vector<OrvGapIntersection> CutGaps(const ZemBaseUnknown_var& route, std::span<const ZemMathPoint2D> points,
                                        Cutters& routes, Cutters& symbols, Cutters& texts, bool withRoutes,
                                        double spacing, int priority);

/// Adds gaps to a route that has none. A route that keeps no gaps is reported and left alone.
HRESULT StoreGaps(const ZemBaseUnknown_var& route, std::span<const OrvGapIntersection> gaps);

/// The routes that can be read; one that cannot is reported, and takes part in nothing.
Cutters CollectRoutes(const Objects& routes);

/// Where a symbol stands, the map from its own frame to view coordinates, when another reader of the view knows it as
/// it stands now; false when it does not.
using PlacementFinder = std::function<bool(const ZemBaseUnknown_var& symbol, ZemMathTransformation2D& toView)>;

/// The outline of a symbol, and those of its texts, in view coordinates; what is not wanted is null. `ownBox`, when
/// not null, takes the symbol's box in its own frame when the outline is wanted and is that of the symbol's
/// representations, as `BoxOfRepresentations` gives it. `toView`, when not null, is where the symbol stands, as it
/// would be read here. On failure: a report and E_UNEXPECTED.
HRESULT ReadOutlines(const ZemBaseUnknown_var& symbol, Points* outline, std::vector<Outline>* textOutlines,
                     std::optional<ZemMathBox2D>* ownBox = nullptr, const ZemMathTransformation2D* toView = nullptr);

/// The same from where the symbol stands alone, for a symbol whose box in its own frame is still `ownBox`, as
/// `ReadOutlines` gave it.
HRESULT ReadPlacedOutlines(const ZemBaseUnknown_var& symbol, const ZemMathBox2D& ownBox,
                           const ZemMathTransformation2D* toView, Points* outline, std::vector<Outline>* textOutlines);

/// What the outline of a symbol reads that the symbol does not hold: the representation that it shows and its
/// metadata, when they are those of another, such as its reference or another symbol. A change of one of them, or of
/// what is below it, changes the outline as a change of the symbol would.
std::vector<ZemBaseUnknown_var> ReadFromOthers(const ZemBaseUnknown_var& symbol);

/// The outline of a text of the view in the view, or of any other text in the frame of its box.
HRESULT ReadOutline(const ZemBaseUnknown_var& text, Points& outline);

/// The outlines of annotations and then those of the texts of the symbols, with the number of texts of each symbol,
/// and the outlines of the symbols, with the box of each in its own frame as `ReadOutlines` gives it; what is not
/// wanted is null. Where a symbol stands is what `findPlacement` tells, when it does. On failure: a report and
/// E_UNEXPECTED.
HRESULT CollectOutlines(const Objects& annotations, const Objects& symbols, Cutters* symbolOutlines,
                        Cutters* textOutlines, std::vector<int>* textCounts = nullptr,
                        std::vector<std::optional<ZemMathBox2D>>* ownBoxes = nullptr,
                        const PlacementFinder& findPlacement = {});

} // namespace gaps
