#include "ZemIOrvPortAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Lets a port stand for its main connection point, and an old port or a route end be its own.
class ZemEOrvPortConnectionPointAccess final : public ZemIOrvConnectionPointAccess {
    using Port = ZemIOrvPortAccess;

public:
    HRESULT Connect(const ZemBaseUnknown_var& component) override { return Forward(this, &Port::Connect, component); }
    HRESULT DisconnectAll() override { return Forward(this, &Port::DisconnectAll); }
    HRESULT Disconnect(const ZemBaseUnknown_var& component) override
    {
        return Forward(this, &Port::Disconnect, component);
    }
    HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) override
    {
        return Forward(this, &Port::GetConnectedComponents, components);
    }
    HRESULT GetOrientation(ZemMathVector2D& direction) override
    {
        return Forward(this, &Port::GetOrientation, direction);
    }
    HRESULT SetOrientation(const ZemMathVector2D& direction) override
    {
        return Forward(this, &Port::SetOrientation, direction);
    }
    HRESULT GetPosition(ZemMathPoint2D& position) override
    {
        return ForwardChecked(this, &Port::GetConnectionPointPosition, position);
    }
    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        return Forward(this, &Port::SetConnectionPointPosition, position);
    }
    ZemBaseUnknown_var GetPort() override { return this; }
};

ZEM_REGISTER_BOA(ZemEOrvPortConnectionPointAccess, ZemIOrvConnectionPointAccess, CodeExtension, "OrvPortInstance");
