#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvSpreadTransformation);

/// Makes what hangs on a symbol or a port follow a change of its placement.
class VANDREL_EXPORT ZemIOrvSpreadTransformation : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSpreadTransformation, "273328B7-E8AE-4C00-B753-6CBE6954D553");

public:
    /// Moves the symbols linked port to port, and refreshes or rebuilds the routes concerned. `change` maps old view
    /// coordinates to new ones; the caller has already written the component's own placement. S_FALSE when a route
    /// found no path (see `ZemOrvRouteModelBuilderFacade::Build`), and was left straight.
    virtual HRESULT Transform(const ZemMathTransformation2D& change) = 0;
};

template <class Extension>
class ZemIOrvSpreadTransformationTie final : public ZemTie<ZemIOrvSpreadTransformation, Extension> {
    HRESULT Transform(const ZemMathTransformation2D& change) override { return this->Target().Transform(change); }
};
