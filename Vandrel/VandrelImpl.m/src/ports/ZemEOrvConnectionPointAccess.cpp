#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemRegistration.h"
#include "ports/Connections.h"
#include "ports/Directions.h"
#include "ports/PortAttributes.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

namespace {

const ZemAttributeName kPosition{"position"};

/// The position of `end` among the route ends in `components`. Each end has a stacking distance of its own, so the
/// second end of a route that has both here must not be given the rank of the first.
int RankOfEnd(const ZemBaseUnknown_var& end, const ZemListValZemBaseUnknown_var& components)
{
    const auto isEnd = [](const ZemIOrvExtremity_var& component) { return static_cast<bool>(component); };
    return static_cast<int>(std::count_if(components.begin(), components.begin() + components.Locate(end), isEnd));
}

} // namespace

/// The data of a connection point feature.
class ZemEOrvConnectionPointAccess final : public ZemIOrvConnectionPointAccess {
public:
    HRESULT Connect(const ZemBaseUnknown_var& component) override
    {
        ZemIOrvConnectionPointAccess_var other;
        ORV_PASS_FAILURE(FindSideOf(component, other));
        return RecordConnection(this, other);
    }

    HRESULT DisconnectAll() override { return BreakAllConnections(this); }

    HRESULT Disconnect(const ZemBaseUnknown_var& component) override
    {
        ZemIOrvConnectionPointAccess_var other;
        ZemListValZemBaseUnknown_var components;
        ORV_PASS_FAILURE(FindSideOf(component, other));
        ORV_PASS_FAILURE(GetConnectedComponents(components));
        if (!components.Contains(other)) return S_FALSE;

        if (const ZemIOrvExtremity_var end = other) {
            ORV_CHECK_HANDLE(end->GetRoute(), E_UNEXPECTED);
            DropStackingDistance(RankOfEnd(end, components));
        }
        return BreakConnection(this, other);
    }

    HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) override
    {
        return AppendConnections(this, components);
    }

    HRESULT GetOrientation(ZemMathVector2D& direction) override { return ReadOrientation(this, direction); }

    HRESULT SetOrientation(const ZemMathVector2D& direction) override
    {
        ORV_CHECK(IsDirection(direction), E_UNEXPECTED);
        ZemListValZemBaseUnknown_var siblings;
        ORV_PASS_FAILURE(
            ForwardChecked(GetPort().Get(), &ZemIOrvConnectionPointManagerAccess::GetConnectionPoints, siblings));
        siblings.RemoveValue(ZemBaseUnknown_var{this});

        ZemIOrvConnectionPointAccess_var rival;
        ORV_PASS_FAILURE(FindByDirection(siblings, direction, rival));
        return rival ? S_FALSE : OrvAttribute{this, OrvPortAttributes::kOrientation}.SetVector(direction);
    }

    HRESULT GetPosition(ZemMathPoint2D& position) override { return OrvAttribute{this, kPosition}.Read(position); }

    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        ORV_CHECK(IsFinite(position), E_UNEXPECTED);
        return OrvAttribute{this, kPosition}.SetPoint(position);
    }

    ZemBaseUnknown_var GetPort() override
    {
        const ZemIOrvPort_var port = FatherOf(this);
        ORV_CHECK_HANDLE(port, {});
        return port;
    }

private:
    void DropStackingDistance(int rank)
    {
        const ZemIOrvStackingManagerAccess_var stacking = this;
        int mode = 0;
        if (stacking && SUCCEEDED(stacking->GetStack(mode)) && mode > 0) stacking->RemoveStackingPointDistance(rank);
    }
};

ZEM_REGISTER_BOA(ZemEOrvConnectionPointAccess, ZemIOrvConnectionPointAccess, CodeExtension, "OrvConnectionPoint");
