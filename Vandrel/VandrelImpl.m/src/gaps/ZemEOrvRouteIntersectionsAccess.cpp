/*
 * Stores the gaps of a route as attributes of the route itself. Entry k of the segment and size
 * lists and the k-th pair of the point list make up one gap, so the lists must grow and be emptied
 * together. The segment list gives the count that `GetGap` checks its index against.
 */
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemRegistration.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kSegments{"gapSegmentID"};
const ZemAttributeName kPoints{"gapIntersections"};
const ZemAttributeName kSizes{"gapSizes"};
}

/// Keeps a route's gaps in three parallel lists; a crossing point takes two reals.
class ZemEOrvRouteIntersectionsAccess final : public ZemIOrvRouteIntersectionsAccess {
public:
    OrvGapIntersection GetGap(int index) override
    {
        // Indices count from 1; one outside the list gives a default gap, not an error.
        if (index < 1 || index > GetNumberOfGaps()) return {};
        const OrvAttribute points{this, kPoints};
        // Gap k has its x at real 2k - 1 and its y at 2k, so gap 3 reads reals 5 and 6.
        return {.x = points.GetReal(2 * index - 1),
                .y = points.GetReal(2 * index),
                .size = OrvAttribute{this, kSizes}.GetReal(index),
                .segment = OrvAttribute{this, kSegments}.GetInteger(index)};
    }

    HRESULT AddGap(const OrvGapIntersection& gap) override
    {
        // Checked before the first write, so that a refused gap cannot leave the lists of different lengths.
        ORV_CHECK(IsFinite(ZemMathPoint2D(gap.x, gap.y)) && std::isfinite(gap.size), E_UNEXPECTED);
        ORV_PASS_FAILURE(OrvAttribute(this, kSegments).SetInteger(gap.segment));
        // The order matters: x must go in before y, because `GetGap` tells them apart by position
        // alone.
        for (const double coordinate : {gap.x, gap.y})
            ORV_PASS_FAILURE(OrvAttribute(this, kPoints).SetReal(coordinate));
        return OrvAttribute{this, kSizes}.SetReal(gap.size);
    }

    int GetNumberOfGaps() override { return OrvAttribute{this, kSegments}.Size(); }

    HRESULT RemoveAllGaps() override
    {
        // Emptying just one list would pair the points or sizes of old gaps with the segments of
        // those added later.
        for (const ZemAttributeName& list : {kSegments, kPoints, kSizes})
            ORV_PASS_FAILURE(OrvAttribute(this, list).Unset());
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteIntersectionsAccess, ZemIOrvRouteIntersectionsAccess, CodeExtension, "OrvRoute");
