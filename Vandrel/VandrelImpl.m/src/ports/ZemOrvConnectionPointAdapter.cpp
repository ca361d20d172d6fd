#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvConnectionPointAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of a connection point, and of a port that stands for one.
class ZemOrvConnectionPointAdapter : public ZemIOrvConnectionPoint {
    using Access = ZemIOrvConnectionPointAccess;

public:
    HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) override
    {
        return Forward(this, &Access::GetConnectedComponents, components);
    }
    HRESULT GetOrientation(ZemMathVector2D& direction) override
    {
        return Forward(this, &Access::GetOrientation, direction);
    }
    HRESULT SetOrientation(const ZemMathVector2D& direction) override
    {
        return Forward(this, &Access::SetOrientation, direction);
    }
    HRESULT GetPosition(ZemMathPoint2D& position) override { return Forward(this, &Access::GetPosition, position); }
    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        return Forward(this, &Access::SetPosition, position);
    }
    ZemBaseUnknown_var GetPort() override { return ForwardOr({}, this, &Access::GetPort); }
};

class ZemEOrvConnectionPoint final : public ZemOrvConnectionPointAdapter {};
class ZemEOrvPortConnectionPoint final : public ZemOrvConnectionPointAdapter {};

ZEM_REGISTER_BOA(ZemEOrvConnectionPoint, ZemIOrvConnectionPoint, CodeExtension, "OrvConnectionPoint");
ZEM_REGISTER_BOA(ZemEOrvPortConnectionPoint, ZemIOrvConnectionPoint, CodeExtension, "OrvPortInstance");
