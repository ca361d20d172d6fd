#pragma once

#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvSymbolAccess.h"
#include "building/ContextRoute.h"

/// What the spreading of symbols, ports and route ends shares.
class ZemOrvSpreadTransformationAdapter : public ZemBaseUnknown {
protected:
    /// Carries a linked symbol along. Its routes are refreshed, but not rebuilt.
    static void TransformComponent(const ZemIOrvSymbolAccess_var& symbol, const ZemMathTransformation2D& change);

    /// A change given in the frame of the parent of `bearer`, the symbol that was changed, as the linked `symbol` sees
    /// it in the frame where it is kept. The two frames differ when the symbols have different parents, as when one
    /// stands in a group and the other does not.
    static HRESULT SeenBy(const ZemBaseUnknown_var& symbol, const ZemBaseUnknown_var& bearer,
                          const ZemMathTransformation2D& change, ZemMathTransformation2D& seen);

    /// Appends the routes that end on the ports of a symbol, once per end.
    static HRESULT CollectRoutesOfSymbol(const ZemIOrvSymbolAccess_var& symbol, ZemListValZemBaseUnknown_var& routes);

    /// Refreshes a route whose end has moved; an automatic one is appended to `toRebuild` instead.
    static HRESULT RefreshOrCollect(const ZemBaseUnknown_var& route, ZemListValZemBaseUnknown_var& toRebuild);

    /// The automatic routes of a view that are not among `routes`.
    static ContextRoutes OtherAutomaticRoutes(const ZemBaseUnknown_var& view,
                                              const ZemListValZemBaseUnknown_var& routes);
};
