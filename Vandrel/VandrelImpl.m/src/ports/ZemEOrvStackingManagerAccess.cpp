#include "ZemIOrvStackingManagerAccess.h"
#include "ZemRegistration.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kMode{"stack"};
const ZemAttributeName kDistanceAhead{"stackingDistance"};
const ZemAttributeName kSidewaysDistances{"stackingPointsDistance"};
}

/// The stacking data of a connection point.
class ZemEOrvStackingManagerAccess final : public ZemIOrvStackingManagerAccess {
public:
    HRESULT SetStack(int mode) override { return OrvAttribute{this, kMode}.SetInteger(mode); }
    HRESULT GetStack(int& mode) override { return OrvAttribute{this, kMode}.Read(mode); }

    HRESULT SetStackingDistance(const double& distance) override
    {
        return WriteDistance({this, kDistanceAhead}, distance, 0);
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
