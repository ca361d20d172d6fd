#include "ZemIOrvExtremity.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemRegistration.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"
#include "deletion/PortRelease.h"
#include "ports/Connections.h"
#include "ports/Stacking.h"
#include "routes/RouteEnd.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "symbols/SymbolAttributes.h"

namespace {

/// The place of a route end among those on its connection point; a free end has rank 0.
struct StackingEntry {
    ZemIOrvConnectionPointAccess_var point;
    int rank = 0;
};

HRESULT FindStackingEntry(const RouteEnd& end, StackingEntry& entry)
{
    entry.point = end.GetConnectionPoint();
    if (!entry.point) return S_OK;
    ZemListValZemBaseUnknown_var components;
    ORV_CHECK_CALL(entry.point->GetConnectedComponents(components), E_UNEXPECTED);
    entry.rank = RankOfEnd(end.GetFeature(), components);
    return S_OK;
}

HRESULT LeaveStacks(const RouteEnd& endA, const RouteEnd& endB)
{
    StackingEntry first, second;
    ORV_PASS_FAILURE(FindStackingEntry(endA, first));
    ORV_PASS_FAILURE(FindStackingEntry(endB, second));

    // Both ends may be on one point, where a removal shifts the higher ranks.
    if (first.rank < second.rank) std::swap(first, second);
    for (const StackingEntry& entry : {first, second})
        if (entry.rank > 0) DropStackingDistance(entry.point, entry.rank);
    return S_OK;
}

/// The other routes whose ends are joined to these: each reads where its end lies from the other's, so it must read
/// its ends again once they are gone.
ZemListValZemBaseUnknown_var RoutesJoinedAt(const RouteEnd& endA, const RouteEnd& endB)
{
    ZemListValZemBaseUnknown_var joined;
    for (const RouteEnd* end : {&endA, &endB}) {
        ZemListValZemBaseUnknown_var components;
        if (!end->GetFeature() || FAILED(end->GetFeature()->GetConnectedComponents(components))) continue;
        for (const ZemIOrvExtremity_var other : components)
            if (other && other->GetRoute() != end->GetRoute()) joined.Append(other->GetRoute());
    }
    return joined;
}

} // namespace

/// Frees the routes that branch off a route, and gives back its places in the stacks that it ends in. Its ends stay
/// connected until their links go with it: disconnecting them would drop their stacking distances a second time. The
/// routes whose ends were joined to its ends read theirs again once it is gone.
class ZemEOrvRouteApplicativeDelete final : public ZemTamSpecsApplicativeDeleteAdapter {
public:
    HRESULT ApplicativeDelete() override
    {
        ORV_CHECK_HANDLE(ZemIOrvRouteAccess_var{this}, E_UNEXPECTED);
        for (const ZemBaseUnknown_var& port : OrvAttribute{this, kPortsList}.GetLinks()) ReleasePort(port);
        const RouteEnd endA = RouteEnd::A(this), endB = RouteEnd::B(this);
        ORV_PASS_FAILURE(LeaveStacks(endA, endB));
        const ZemListValZemBaseUnknown_var joined = RoutesJoinedAt(endA, endB);
        ORV_CHECK_CALL(ZemTamSpecsApplicativeDeleteAdapter::ApplicativeDelete(), E_UNEXPECTED);
        for (const ZemBaseUnknown_var& route : joined)
            Forward(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteApplicativeDelete, ZemITamApplicativeDelete, CodeExtension, "OrvRoute");
