#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemRegistration.h"
#include "ports/Connections.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kMode{"stack"};
const ZemAttributeName kDistanceAhead{"stackingDistance"};
const ZemAttributeName kSidewaysDistances{"stackingPointsDistance"};
}

/// The stacking data of a connection point.
///
/// The mode and the distance ahead place the slot of every route that ends at the point. Setting them builds nothing,
/// but a change is told to the routes there, which keep the ends that they read: they then end where a fresh read puts
/// them, after undo and redo too.
class ZemEOrvStackingManagerAccess final : public ZemIOrvStackingManagerAccess {
public:
    HRESULT SetStack(int mode) override
    {
        const OrvAttribute stored{this, kMode};
        const bool changes = stored && stored.GetInteger() != mode;
        const HRESULT written = stored.SetInteger(mode);
        if (changes && SUCCEEDED(written)) TellRoutes();
        return written;
    }
    HRESULT GetStack(int& mode) override { return OrvAttribute{this, kMode}.Read(mode); }

    HRESULT SetStackingDistance(const double& distance) override
    {
        const OrvAttribute stored{this, kDistanceAhead};
        const bool changes = stored && stored.GetReal() != distance;
        const HRESULT written = WriteDistance(stored, distance, 0);
        if (changes && SUCCEEDED(written)) TellRoutes();
        return written;
    }
    HRESULT GetStackingDistance(double& distance) override { return OrvAttribute{this, kDistanceAhead}.Read(distance); }

    HRESULT GetStackingPointsCount(int& count) override
    {
        const OrvAttribute distances = Distances();
        if (!distances) return E_UNEXPECTED;
        count = distances.Size();
        return S_OK;
    }

    HRESULT AddStackingPointDistance(double distance) override { return WriteDistance(Distances(), distance, 0); }
    HRESULT RemoveStackingPointDistance(int rank) override { return Distances().RemoveAt(rank); }
    HRESULT RemoveAllStackingPointsDistances() override { return Distances().Unset(); }

    HRESULT SetStackingPointDistance(int rank, double distance) override
    {
        const HRESULT hasRank = HasRank(rank);
        return hasRank == S_OK ? WriteDistance(Distances(), distance, rank) : hasRank;
    }

    HRESULT GetStackingPointDistance(int rank, double& distance) override
    {
        const HRESULT hasRank = HasRank(rank);
        if (hasRank == S_OK) distance = Distances().GetReal(rank);
        return hasRank;
    }

private:
    OrvAttribute Distances() { return {this, kSidewaysDistances}; }

    /// Each route that ends here reads its ends again, without being rebuilt.
    void TellRoutes()
    {
        ZemListValZemBaseUnknown_var routes;
        if (FAILED(CollectRoutes(ZemIOrvConnectionPointAccess_var{this}, routes))) return;
        for (const ZemBaseUnknown_var& route : routes)
            Forward(route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
    }

    HRESULT HasRank(int rank)
    {
        int count = 0;
        ORV_PASS_FAILURE(GetStackingPointsCount(count));
        return 1 <= rank && rank <= count ? S_OK : S_FALSE;
    }

    static HRESULT WriteDistance(const OrvAttribute& attribute, double distance, int position)
    {
        ORV_CHECK(std::isfinite(distance), E_UNEXPECTED);
        return attribute.SetReal(distance, position);
    }
};

ZEM_REGISTER_BOA(ZemEOrvStackingManagerAccess, ZemIOrvStackingManagerAccess, CodeExtension, "OrvConnectionPoint");
