#pragma once

#include "ZemIOrvStretchableComponent.h"
#include "ZemOrvChecks.h"

inline bool IsStretchable(const ZemIOrvStretchableComponent_var& component)
{
    return component && component->IsStretchable();
}

/// Appends the shapes that do not stretch, then the texts, then the ports, from the access of a symbol or a reference.
template <class SymbolAccess>
HRESULT CollectNotStretchableComponents(SymbolAccess& symbol, ZemListValZemBaseUnknown_var& components)
{
    ZemListValZemBaseUnknown_var geometries;
    ORV_CHECK_CALL(symbol.GetGeometries(geometries), E_UNEXPECTED);
    for (const ZemBaseUnknown_var& shape : geometries)
        if (!IsStretchable(shape)) components.Append(shape);
    ORV_CHECK_CALL(symbol.GetTexts(components), E_UNEXPECTED);
    components.AppendAll(symbol.GetPorts());
    return S_OK;
}
