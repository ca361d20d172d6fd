#pragma once

#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvSymbolAccess.h"
#include "building/ContextRoute.h"

/// What the spreading of symbols, ports and route ends shares.
class ZemOrvSpreadTransformationAdapter : public ZemBaseUnknown {
protected:
    /// Carries a linked symbol along and refreshes the routes on its ports. When `automatic` is given, the automatic
    /// ones are appended to it instead, for the caller to rebuild with the routes of what it moved.
    static void TransformComponent(const ZemIOrvSymbolAccess_var& symbol, const ZemMathTransformation2D& change,
                                   ZemListValZemBaseUnknown_var* automatic);

    /// Where the automatic routes of the symbols that `change` carries along in `view` go: a view that takes automatic
    /// routes rebuilds them with those of what was moved, so they go to `routes`; an older view, or none, only
    /// refreshes them. So does every view for a change that moves nothing, which a group asks of each member it has
    /// moved: the symbols linked to the member stay where they were, and so do their routes.
    static ZemListValZemBaseUnknown_var* CarriedRoutesIn(const ZemBaseUnknown_var& view,
                                                         const ZemMathTransformation2D& change,
                                                         ZemListValZemBaseUnknown_var& routes);

    /// Appends the routes of `carried` that `routes` does not hold, each once, so that no route is rebuilt twice.
    static void AppendCarried(ZemListValZemBaseUnknown_var& routes, const ZemListValZemBaseUnknown_var& carried);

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
