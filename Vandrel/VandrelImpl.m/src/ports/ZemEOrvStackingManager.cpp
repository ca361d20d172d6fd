#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of the stacking settings of a connection point.
class ZemEOrvStackingManager final : public ZemIOrvStackingManager {
    using Access = ZemIOrvStackingManagerAccess;

public:
    HRESULT SetStack(int mode) override { return ForwardChecked(this, &Access::SetStack, mode); }
    HRESULT GetStack(int& mode) override { return ForwardChecked(this, &Access::GetStack, mode); }
    HRESULT SetStackingDistance(const double& distance) override
    {
        return ForwardChecked(this, &Access::SetStackingDistance, distance);
    }
    HRESULT GetStackingDistance(double& distance) override
    {
        return ForwardChecked(this, &Access::GetStackingDistance, distance);
    }
};

ZEM_REGISTER_BOA(ZemEOrvStackingManager, ZemIOrvStackingManager, CodeExtension, "OrvConnectionPoint");
