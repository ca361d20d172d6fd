/*
 * Answers questions about a group's matrix, position, angle and scale from its ZemIOrvGroup, with
 * nothing cached, so each answer reflects what the group holds at that moment.
 */
#include "ZemIOrvGroup.h"
#include "ZemITamPosition2D.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// A group's placement, as the coordinate converter reads it.
class ZemEOrvGroupTamPosition2D final : public ZemITamPosition2D {
public:
    ZemMathTransformation2D GetMatrix() override
    {
        // GetMatrix cannot return a failure; when the group's placement cannot be read, the caller
        // gets this default one.
        ZemMathTransformation2D placement;
        ForwardChecked(this, &ZemIOrvGroup::GetTransformation, placement);
        return placement;
    }

    HRESULT GetPosition(double& x, double& y) override
    {
        const ZemIOrvGroup_var group = this;
        ORV_CHECK_HANDLE(group, E_UNEXPECTED);
        ZemMathPoint2D position;
        group->GetPosition(position);
        x = position.x;
        y = position.y;
        return S_OK;
    }

    HRESULT GetAngle(double& angle) override { return Forward(this, &ZemIOrvGroup::GetAngle, angle); }
    bool HasPosition() override { return true; }
    HRESULT GetScale(double& scale) override { return Forward(this, &ZemIOrvGroup::GetScale, scale); }
    // The stored placement is in the frame of the group's father, not of the view.
    bool IsRelativeToParent() override { return true; }
};

ZEM_REGISTER_BOA(ZemEOrvGroupTamPosition2D, ZemITamPosition2D, CodeExtension, "OrvGroup");
