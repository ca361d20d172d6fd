/*
 * Offers a group's placement and members to callers by handing each call on to the
 * ZemIOrvGroupAccess of the same object, and keeps no state of its own.
 */
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of a group.
class ZemEOrvGroup final : public ZemIOrvGroup {
    using Access = ZemIOrvGroupAccess;

public:
    // The setters do more than store a value: ZemEOrvGroupAccess also brings the routes of the
    // members to their ports again.
    HRESULT SetAngle(double angle) override { return Forward(this, &Access::SetAngle, angle); }
    HRESULT GetAngle(double& angle) override { return Forward(this, &Access::GetAngle, angle); }
    HRESULT SetScale(double scale) override { return Forward(this, &Access::SetScale, scale); }
    HRESULT GetScale(double& scale) override { return Forward(this, &Access::GetScale, scale); }
    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        return Forward(this, &Access::SetPosition, position);
    }
    HRESULT GetPosition(ZemMathPoint2D& position) override { return Forward(this, &Access::GetPosition, position); }
    HRESULT GetObjects(ZemListValZemBaseUnknown_var& members) override
    {
        return Forward(this, &Access::GetObjects, members);
    }
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return Forward(this, &Access::GetTransformation, placement);
    }
};

// ZemEOrvGroupAccess is registered for the same "OrvGroup" type, which is how the calls above find
// it.
ZEM_REGISTER_BOA(ZemEOrvGroup, ZemIOrvGroup, CodeExtension, "OrvGroup");
