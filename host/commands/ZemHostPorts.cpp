#include "ZemHostPorts.h"

#include "ZemIOrvPortAccess.h"
#include "ZemIOrvPortFactory.h"
#include "ZemIOrvPortSet.h"

ZemIOrvPort_var ZemHost::AddPort(const ZemBaseUnknown_var& owner, const ZemMathPoint2D& position,
                                 const ZemMathVector2D& direction, ZemOrvPortVisuType look)
{
    const ZemIOrvPortFactory_var factory = owner;
    if (!factory) return {};
    const ZemIOrvPortAccess_var port =
        factory->CreateOrvPortInstance(look, ZemMathTransformation2D{position.AsVector()});
    return port && SUCCEEDED(port->SetOrientation(direction.Normalized())) ? port : nullptr;
}

ZemList<ZemIOrvPort_var> ZemHost::PortsOf(const ZemBaseUnknown_var& owner)
{
    ZemListValZemBaseUnknown_var ports;
    if (const ZemIOrvPortSet_var set = owner) set->GetPorts(ports);
    return {ports.begin(), ports.end()};
}
