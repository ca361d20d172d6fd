#include "ZemIOrvRouteAccess.h"
#include "ZemRegistration.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"
#include "deletion/PortRelease.h"
#include "ports/Connections.h"
#include "ports/Stacking.h"
#include "routes/RouteEnd.h"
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

HRESULT LeaveStacks(const ZemBaseUnknown_var& route)
{
    StackingEntry first, second;
    ORV_PASS_FAILURE(FindStackingEntry(RouteEnd::A(route), first));
    ORV_PASS_FAILURE(FindStackingEntry(RouteEnd::B(route), second));

    // Both ends may be on one point, where a removal shifts the higher ranks.
    if (first.rank < second.rank) std::swap(first, second);
    for (const StackingEntry& entry : {first, second})
        if (entry.rank > 0) DropStackingDistance(entry.point, entry.rank);
    return S_OK;
}

} // namespace

/// Frees the routes that branch off a route, and gives back its places in the stacks that it ends in. Its ends stay
/// connected until their links go with it: disconnecting them would drop their stacking distances a second time.
class ZemEOrvRouteApplicativeDelete final : public ZemTamSpecsApplicativeDeleteAdapter {
public:
    HRESULT ApplicativeDelete() override
    {
        ORV_CHECK_HANDLE(ZemIOrvRouteAccess_var{this}, E_UNEXPECTED);
        for (const ZemBaseUnknown_var& port : OrvAttribute{this, kPortsList}.GetLinks()) ReleasePort(port);
        ORV_PASS_FAILURE(LeaveStacks(this));
        ORV_CHECK_CALL(ZemTamSpecsApplicativeDeleteAdapter::ApplicativeDelete(), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteApplicativeDelete, ZemITamApplicativeDelete, CodeExtension, "OrvRoute");
