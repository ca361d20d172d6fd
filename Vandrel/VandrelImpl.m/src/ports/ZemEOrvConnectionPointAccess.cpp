/*
 * Stores a connection point's direction and position as attributes and keeps its connections
 * through the shared connection functions. Changes are checked against the port that is the
 * point's father: a direction must be unique among the port's points, and a position must fit in
 * the view. Breaking a connection to a route end also gives up that end's stacking distance.
 */
#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvPort.h"
#include "ZemRegistration.h"
#include "ports/Connections.h"
#include "ports/Directions.h"
#include "ports/PortAttributes.h"
#include "ports/Stacking.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

namespace {
const ZemAttributeName kPosition{"position"};
}

/// The data of a connection point feature.
class ZemEOrvConnectionPointAccess final : public ZemIOrvConnectionPointAccess {
public:
    HRESULT Connect(const ZemBaseUnknown_var& component) override
    {
        ZemIOrvConnectionPointAccess_var other;
        ORV_PASS_FAILURE(FindSideOf(component, other));
        return RecordConnection(this, other);
    }

    HRESULT DisconnectAll() override { return BreakAllConnections(this, Unreachable::Fail); }

    HRESULT Disconnect(const ZemBaseUnknown_var& component) override
    {
        ZemIOrvConnectionPointAccess_var other;
        ZemListValZemBaseUnknown_var components;
        ORV_PASS_FAILURE(FindSideOf(component, other));
        ORV_PASS_FAILURE(GetConnectedComponents(components));
        // A component that is not connected here is no error, and nothing has been changed yet.
        if (!components.Contains(other)) return S_FALSE;

        if (const ZemIOrvExtremity_var end = other) {
            ORV_CHECK_HANDLE(end->GetRoute(), E_UNEXPECTED);
            // The rank must be taken and its distance dropped before the connection is broken, as
            // it counts the route ends in the list still holding this one. In a list of port, end
            // A, end B, the rank of B is 2.
            DropStackingDistance(this, RankOfEnd(end, components));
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
        // Without this, setting the direction that the point already has would find the point
        // itself as its rival.
        siblings.RemoveValue(ZemBaseUnknown_var{this});

        ZemIOrvConnectionPointAccess_var rival;
        ORV_PASS_FAILURE(FindByDirection(siblings, direction, rival));
        // S_FALSE means that a sibling already looks this way and that nothing was written.
        // Otherwise the vector is stored at the length given.
        return rival ? S_FALSE : OrvAttribute{this, OrvPortAttributes::kOrientation}.SetVector(direction);
    }

    HRESULT GetPosition(ZemMathPoint2D& position) override { return OrvAttribute{this, kPosition}.Read(position); }

    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        // The position is in the frame of the port, so the port's frame in the view is used for
        // the check.
        ORV_CHECK(FitsInView(FrameInView(FatherOf(this)), position), E_UNEXPECTED);
        return OrvAttribute{this, kPosition}.SetPoint(position);
    }

    ZemBaseUnknown_var GetPort() override
    {
        const ZemIOrvPort_var port = FatherOf(this);
        ORV_CHECK_HANDLE(port, {});
        return port;
    }
};

ZEM_REGISTER_BOA(ZemEOrvConnectionPointAccess, ZemIOrvConnectionPointAccess, CodeExtension, "OrvConnectionPoint");
