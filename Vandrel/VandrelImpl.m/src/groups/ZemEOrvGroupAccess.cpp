/*
 * Keeps a group's placement in attributes and sees to it that routes and centre follow a change.
 * The setters write through the functions of GroupPlacement and then call UpdateConnections, which
 * reaches nested groups by way of UpdateConnectionsOf. Update refreshes the routes first and then
 * recentres from the outermost group downwards.
 */
#include "ZemIOrvGroupAccess.h"
#include "ZemRegistration.h"
#include "ZemTamPositioningToolbox.h"
#include "groups/GroupConnections.h"
#include "groups/GroupPlacement.h"
#include "support/Features.h"
#include "support/OrvAttribute.h"

/// Keeps a group's members and its placement, which is a position, an angle and a uniform scale.
class ZemEOrvGroupAccess final : public ZemIOrvGroupAccess {
public:
    HRESULT SetAngle(double angle) override { return UpdateAfter(WriteGroupAngle(this, angle)); }
    HRESULT GetAngle(double& angle) override { return OrvAttribute{this, kGroupAngle}.Read(angle); }
    HRESULT SetScale(double scale) override { return UpdateAfter(WriteGroupScale(this, scale)); }
    HRESULT GetScale(double& scale) override { return OrvAttribute{this, kGroupScale}.Read(scale); }
    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        return UpdateAfter(WriteGroupPosition(this, position));
    }

    HRESULT GetPosition(ZemMathPoint2D& position) override { return OrvAttribute{this, kGroupPosition}.Read(position); }

    HRESULT GetObjects(ZemListValZemBaseUnknown_var& members) override
    {
        return OrvAttribute{this, kGroupMembers}.AppendLinksTo(members);
    }

    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        GroupPlacement stored;
        ORV_CHECK_CALL(GetAngle(stored.angle), E_UNEXPECTED);
        ORV_CHECK_CALL(GetPosition(stored.position), E_UNEXPECTED);
        ORV_CHECK_CALL(GetScale(stored.scale), E_UNEXPECTED);

        ZemMathTransformation2D composed{stored.position.AsVector()};
        ORV_CHECK_CALL(ZemTamPositioningToolbox::SetRotation(composed, stored.angle), E_UNEXPECTED);
        ORV_CHECK_CALL(ZemTamPositioningToolbox::SetScale(composed, stored.scale), E_UNEXPECTED);
        // Assigned only when all steps have succeeded, so a failure leaves the caller's placement
        // untouched.
        placement = composed;
        return S_OK;
    }

    // The members pass through false places between the three writes, so the routes follow only after the last.
    HRESULT SetTransformation(const ZemMathTransformation2D& placement) override
    {
        GroupPlacement wanted;
        ORV_PASS_FAILURE(wanted.ReadFrom(placement));
        return UpdateAfter(wanted.WriteTo(this));
    }

    // CreateGroup of the view root's manager sets this to 1. Such a group refuses Update and
    // Recenter.
    bool IsCenterFixed() override { return OrvAttribute{this, kGroupFixedCenter}.GetInteger() == 1; }

    HRESULT UpdateConnections() override
    {
        ZemListValZemBaseUnknown_var members;
        ORV_CHECK_CALL(GetObjects(members), E_UNEXPECTED);
        return UpdateConnectionsOf(members);
    }

    HRESULT Update() override
    {
        ORV_CHECK(!IsCenterFixed(), E_UNEXPECTED);
        ORV_CHECK_CALL(UpdateConnections(), E_UNEXPECTED);
        // A changed member can shift the centre of each group around it, so recentring starts at
        // the top and works down.
        ORV_CHECK_CALL(FindOutermostGroup()->Recenter(), E_UNEXPECTED);
        return S_OK;
    }

    HRESULT Recenter() override
    {
        ORV_CHECK(!IsCenterFixed(), E_UNEXPECTED);
        ZemListValZemBaseUnknown_var members;
        ORV_CHECK_CALL(GetObjects(members), E_UNEXPECTED);
        ZemMathTransformation2D placement;
        ORV_CHECK_CALL(GetTransformation(placement), E_UNEXPECTED);
        ZemMathPoint2D center;
        // Mapped by the group's own placement, the centre is in the father's frame, as the stored
        // position is.
        ORV_PASS_FAILURE(ComputeGroupCenter(this, placement, center));

        // The members move back by what the group moves forward, so they stay in place. With
        // position (10, 0), scale 2, angle 0 and centre (14, 0), the shift is (2, 0): a member at
        // (5, 0) goes to (3, 0), and 10 + 2 * 5 and 14 + 2 * 3 are both 20.
        const ZemMathVector2D shiftInGroup = placement.Inverse() * (center - placement.GetOrigin());
        ORV_PASS_FAILURE(TransformMembers(members, ZemMathTransformation2D{-shiftInGroup}));
        // Must follow the move of the members: TransformMembers leaves the routes alone, and this
        // call refreshes them when both halves of the shift are done.
        ORV_CHECK_CALL(SetPosition(center), E_UNEXPECTED);

        for (const ZemIOrvGroupAccess_var nested : members)
            if (nested) ORV_CHECK_CALL(nested->Recenter(), E_UNEXPECTED);
        return S_OK;
    }

private:
    // The write runs as the argument, before this body, so the routes are refreshed only after a
    // write that succeeded.
    HRESULT UpdateAfter(HRESULT written)
    {
        ORV_PASS_FAILURE(written);
        ORV_CHECK_CALL(UpdateConnections(), E_UNEXPECTED);
        return S_OK;
    }

    ZemIOrvGroupAccess_var FindOutermostGroup()
    {
        // Starts at the group itself, so a group that is in no other one is its own outermost
        // group.
        ZemIOrvGroupAccess_var outermost = this;
        while (const ZemIOrvGroupAccess_var father = FatherOf(outermost)) outermost = father;
        return outermost;
    }
};

ZEM_REGISTER_BOA(ZemEOrvGroupAccess, ZemIOrvGroupAccess, CodeExtension, "OrvGroup");
