/*
 * Adds ports through the factory interface of an owner and lists them through its port set. An
 * owner without the interface gives a null port or an empty list.
 */
#include "ZemHostPorts.h"

#include "ZemIOrvPortAccess.h"
#include "ZemIOrvPortFactory.h"
#include "ZemIOrvPortSet.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

ZemIOrvPort_var ZemHost::AddPort(const ZemBaseUnknown_var& owner, const ZemMathPoint2D& position,
                                 const ZemMathVector2D& direction, ZemOrvPortVisuType look)
{
    const ZemIOrvPortFactory_var factory = owner;
    if (!factory) return {};
    const ZemIOrvPortAccess_var port =
        factory->CreateOrvPortInstance(look, ZemMathTransformation2D{position.AsVector()});
    // Only the direction counts, not its length: (3, 4) is handed on as (0.6, 0.8).
    if (!port || SUCCEEDED(port->SetOrientation(direction.Normalized()))) return port;
    // The owner already holds the port, which would stay there without a direction.
    ZemTamDelete(port);
    return {};
}

ZemList<ZemIOrvPort_var> ZemHost::PortsOf(const ZemBaseUnknown_var& owner)
{
    ZemListValZemBaseUnknown_var ports;
    if (const ZemIOrvPortSet_var set = owner) set->GetPorts(ports);
    return {ports.begin(), ports.end()};
}
