#pragma once

#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemOrvAutomaticEditionManager.h"

#include <unordered_map>

class RouteEnd;

/// The bridge between features and an edition manager, which works in view coordinates: row k holds the object that
/// is registered as element k.
///
/// A port has a row of its own, and one more for each route end at it. A free route end stands in as a small symbol
/// with one port, whose row follows it and is null. Failures are reported, give E_UNEXPECTED and undo nothing.
class MoveContext {
public:
    ZemOrvAutomaticEditionManager& Manager() { return _EditionManager; }
    const ZemListValZemBaseUnknown_var& Rows() const { return _MoveContext; }

    /// The first row of an object; 0 when it is not loaded.
    int RowOf(const ZemAnyHandle& object) const;

    /// The routes that were met but that the manager cannot compute, and that only need to read their ends again.
    ZemListValZemBaseUnknown_var& RoutesToRefresh() { return _RoutesToRefresh; }

    /// The automatic routes that were met with ends too close for the manager, and that are built anew after the
    /// move, which may have parted their ends.
    ZemListValZemBaseUnknown_var& RoutesToRebuild() { return _RoutesToRebuild; }

    /// Loads the elements with all that hangs on them. What is loaded already stays as it is.
    HRESULT ComputeMoveContext(const ZemListValZemBaseUnknown_var& elements);

private:
    /// The manager's port at one end of a route, and where the route leaves that port or free end in the view.
    struct LoadedEnd {
        int port = 0;
        ZemMathPoint2D origin;
    };

    HRESULT AddElementInMoveContext(const ZemBaseUnknown_var& element);
    HRESULT AddMovedSymbol(const ZemBaseUnknown_var& symbol);
    HRESULT AddMovedFreeEnd(const ZemBaseUnknown_var& end);
    HRESULT AddMovedPort(const ZemIOrvPortAccess_var& port);

    HRESULT AddSymbol(const ZemBaseUnknown_var& symbol);
    HRESULT AddPort(const ZemIOrvPortAccess_var& port);
    HRESULT AddRouteEndPort(const ZemIOrvPortAccess_var& port, const ZemMathPoint2D& start,
                            const ZemMathVector2D& direction);
    HRESULT AddPortAsPseudoSymbol(const ZemIOrvPortAccess_var& end);
    HRESULT AddRoute(const ZemIOrvRouteAccess_var& route);
    HRESULT AddEnd(const RouteEnd& end, LoadedEnd& loaded);
    HRESULT AddConnectedEnd(const RouteEnd& end, LoadedEnd& loaded);
    HRESULT AddFreeEnd(const RouteEnd& end, LoadedEnd& loaded);

    HRESULT AddPortWithRoutes(const ZemIOrvPortAccess_var& port);
    HRESULT AddPortIfLinked(const ZemIOrvPortAccess_var& port);
    HRESULT AddSymbolWithConnections(const ZemBaseUnknown_var& symbol);
    HRESULT AddLinkedSymbols(const ZemBaseUnknown_var& symbol);
    HRESULT AddChain(const ZemBaseUnknown_var& symbol, HRESULT (MoveContext::*addPort)(const ZemIOrvPortAccess_var&));
    HRESULT LinkPortPairs(const ZemListValZemBaseUnknown_var& ports);

    HRESULT RegisterSymbol(const ZemBaseUnknown_var& object, const ZemListValZemMathPoint2D& outline, double clearance,
                           const ZemMathTransformation2D& placement);
    HRESULT RegisterPort(const ZemIOrvPortAccess_var& port, const ZemMathPoint2D& point,
                         const ZemMathVector2D& direction);
    HRESULT AppendRow(const ZemBaseUnknown_var& object, HRESULT registered, int id);

    ZemOrvAutomaticEditionManager _EditionManager;
    ZemListValZemBaseUnknown_var _MoveContext;
    std::unordered_map<const ZemBaseUnknown*, int> _firstRows;
    ZemListValZemBaseUnknown_var _RoutesToRefresh;
    ZemListValZemBaseUnknown_var _RoutesToRebuild;
};
