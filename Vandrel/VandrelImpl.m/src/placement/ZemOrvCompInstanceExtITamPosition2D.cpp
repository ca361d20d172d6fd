/*
 * Answers the framework's questions about position, angle and scale by asking the object's own
 * context access, so that no second copy of the placement is kept. Whether that placement is
 * relative to a parent depends on group membership alone.
 */
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvGroupable.h"
#include "ZemITamPosition2D.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Shows the placement of a symbol or a port to the diagram framework.
class ZemOrvCompInstanceExtITamPosition2D final : public ZemITamPosition2D {
    using Context = ZemIOrvContextAccess;

public:
    ZemMathTransformation2D GetMatrix() override { return ForwardOr({}, this, &Context::GetTransformation); }
    HRESULT GetPosition(double& x, double& y) override { return ForwardChecked(this, &Context::GetTranslation, x, y); }
    HRESULT GetAngle(double& angle) override { return ForwardChecked(this, &Context::GetRotation, angle); }
    bool HasPosition() override { return true; }
    // One number stands for both axes, and it is read from the Y axis.
    HRESULT GetScale(double& scale) override { return ForwardChecked(this, &Context::GetScaleY, scale); }

    bool IsRelativeToParent() override
    {
        const ZemIOrvGroupable_var member = this;
        // An object that cannot be a group member counts as not relative.
        return member && member->IsObjectInGroup();
    }
};

ZEM_REGISTER_TIE(ZemOrvCompInstanceExtITamPosition2D, ZemITamPosition2D, CacheExtension, "OrvSymbolInstance",
                 "OrvPortInstance");
