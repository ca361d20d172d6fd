/*
 * Passes each gap call on to the `ZemIOrvRouteIntersectionsAccess` of the same route and keeps no
 * state of its own. The range checks and the storage are behind that interface.
 */
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of a route's gaps.
class ZemEOrvRouteIntersections final : public ZemIOrvRouteIntersections {
    using Access = ZemIOrvRouteIntersectionsAccess;

public:
    OrvGapIntersection GetGap(int index) override { return ForwardOr({}, this, &Access::GetGap, index); }
    HRESULT AddGap(const OrvGapIntersection& gap) override { return Forward(this, &Access::AddGap, gap); }
    // The fallback of -1 keeps a call that could not be forwarded apart from a route without gaps,
    // which counts 0.
    int GetNumberOfGaps() override { return ForwardOr(-1, this, &Access::GetNumberOfGaps); }
    HRESULT RemoveAllGaps() override { return Forward(this, &Access::RemoveAllGaps); }
};

ZEM_REGISTER_BOA(ZemEOrvRouteIntersections, ZemIOrvRouteIntersections, CodeExtension, "OrvRoute");
