#pragma once

// Finds where a candidate first runs into an obstacle.

#include "Contacts.h"

#include <array>
#include <cstdint>

namespace routing {

struct Obstacle {
    enum Kind { kBox, kRefRoute } kind;
    int number;
};

/// The first obstacle on a candidate's way, and a detour on either side of it.
struct Collision {
    int segment;
    Point point;
    Obstacle obstacle;
    Point PtMin, QMin;
    Point PtMax, QMax;
};

/// A contact of a tested segment with a side of a box, or its overlap with a segment of a reference route.
struct Hit {
    Obstacle obstacle;
    int side;
    Contact contact;
};

/// What was found on a candidate, or on one of its segments.
struct Examination {
    std::optional<Collision> collision;
    bool startsInCollision = false; ///< No detour can mend that.
    /// With reference routes, which only the score of a candidate free of collision reads: they are counted in full
    /// for such a candidate, and for every segment while a trace runs.
    int crossings = 0;
};

/// Whether a first segment running in `direction` turns back into the start's own symbol, as it does once the loop
/// removal has taken back the stub of a route whose first handle lies behind the start.
bool TurnsBackIntoStartBox(const Router& router, const Vector& direction);

/// Whether the first segment of a candidate turns back so.
bool FirstSegmentTurnsBackIntoStartBox(const Router& router, int route);

/// How many segments, from the first on and up to `most`, two polylines share, bit for bit and with as many segments
/// after them as far as the end stub has a bearing on their findings.
int SegmentsInCommon(PointSpan points, PointSpan otherPoints, int most);

/// Examines the candidates of one search. They pass the same corners again and again, so it remembers what it has found
/// on each segment; the obstacles must not change meanwhile.
class CollisionChecker {
public:
    explicit CollisionChecker(const Router& router);

    /// Follows a candidate, segment by segment, up to its first collision.
    Examination AutoCheckCollision(int route);

    /// Has what the check of a candidate reads first fetched ahead, once its points are at hand, and keeps the keys
    /// that it made for that check. It changes nothing else.
    void Foresee(int route) const;

    /// Makes room for the checks of as many candidates, so that the lists kept for them need not move meanwhile, and
    /// for the findings on as many segments, if any: a list that long is laid out anew as it grows.
    void MakeRoomFor(int candidates, int segments = 0);

private:
    /// All that the findings on a segment depend on.
    struct SegmentKey {
        std::array<std::uint64_t, 4> coordinateBits;
        int segmentsBefore; ///< Both are counted only as far as the stubs have a bearing.
        int segmentsAfter;

        bool operator==(const SegmentKey& other) const
        {
            return coordinateBits[0] == other.coordinateBits[0] && coordinateBits[1] == other.coordinateBits[1] &&
                   coordinateBits[2] == other.coordinateBits[2] && coordinateBits[3] == other.coordinateBits[3] &&
                   segmentsBefore == other.segmentsBefore && segmentsAfter == other.segmentsAfter;
        }
    };

    struct SegmentHash {
        std::size_t operator()(const SegmentKey& key) const;
    };

    /// What is known of a segment, kept with it so that a segment free of collision is settled at once.
    struct Findings {
        int crossings = 0; ///< With reference routes, but for those of `acrossRefs` while they are put aside.
        bool startsInCollision = false;
        int collision = -1; ///< In `_collisions`, -1 when there is none.
        /// In `_acrossRefs`, where the segments that run across a segment found free are put aside until a candidate
        /// free of collision counts their crossings, and those along the other axis with them; -1 once they are
        /// counted, or under a trace.
        int acrossRefs = -1;
    };

    using FindingsIndex = ChainedIndex<SegmentKey, Findings, SegmentHash>;

    /// A segment's key, with the place of its findings in `_findingsBySegment`.
    struct PlacedKey {
        SegmentKey key;
        FindingsIndex::Place place;
    };

    static SegmentKey KeyOf(PointSpan points, int segment);
    static PlacedKey PlacedKeyOf(PointSpan points, int segment);
    /// The position of the findings on a segment in `_findingsBySegment`, -1 when there are none yet.
    int PositionOf(const PlacedKey& placed) const;
    Findings FindingsOn(PointSpan points, int segment, const PlacedKey& placed);
    /// Examines a segment, whose findings are at `known` in `_findingsBySegment` if there are any, and keeps them. It
    /// stands apart from `FindingsOn`, so that the many segments whose findings are known take a short way.
    Findings Examine(PointSpan points, int segment, const PlacedKey& placed, int known);
    /// The crossings of a segment with reference routes, those put aside counted once.
    int CrossingsOn(PointSpan points, int segment);

    /// The collision kept at `collision` in `_collisions`, on the given segment of a candidate.
    Collision CollisionOn(int segment, int collision) const;

    /// How many segments, from the first on, a candidate shares with the one it derives from, as far as that one was
    /// found free of collision and the findings on them are the same for both.
    int SharedFreeSegments(int route) const;

    /// Most candidates collide within a few segments of those that they take over.
    static constexpr int kForeseenSegments = 3;

    /// The keys that `Foresee` made for the check of a candidate: those of its segments from `firstSegment` on, which
    /// follow the segments that it shares with the one it derives from. The one before is kept too, since a candidate
    /// is foreseen while the one before it is judged.
    struct Foreseen {
        int route = 0;
        int firstSegment = 0;
        int count = 0;
        std::array<PlacedKey, kForeseenSegments> keys;
    };

    /// The keys that `Foresee` made for a candidate, if it did, or else none.
    const Foreseen& ForeseenFor(int route) const;

    const Router& _router;
    /// Whether a trace runs, which shows the findings on every segment of every candidate. It runs for the whole
    /// search or not at all.
    const bool _isTraced;
    /// Room for the hits on the segment under examination, kept from one to the next so as to be allocated once.
    std::vector<Hit> _hits;
    std::vector<Hit> _refHits;
    FindingsIndex _findingsBySegment;
    std::vector<Collision> _collisions;
    /// The segments of reference routes that run across the segments found free, which can only cross them: only the
    /// score of a candidate free of collision reads those crossings. For each segment their count, then their numbers.
    std::vector<int> _acrossRefs;

    /// By candidate, how many of its segments, from the first on, were found free of collision, so that a candidate
    /// derived from it need not look again at the segments that the two share.
    std::vector<int> _freeSegments;
    /// A candidate's points do not change until it is checked. The latest is at `_latestForeseen`.
    mutable std::array<Foreseen, 2> _foreseen;
    mutable std::size_t _latestForeseen = 0;
};

} // namespace routing
