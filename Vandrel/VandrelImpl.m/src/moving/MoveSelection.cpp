/*
 * Turns a list of elements into a selection in the edition manager, using the rows that the
 * context has already loaded. Symbols and ports are selected by row, while a route is judged by
 * its ends and may be selected by its segments. The elements must be loaded first, since an
 * element without a row ends the run with a failure. Rows selected before a failure stay selected.
 */
#include "moving/MoveSelection.h"

#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemOrvRouteSegment.h"
#include "ports/Neighbours.h"
#include "routes/RouteEnd.h"
#include "support/Forwarding.h"
#include "support/ObjectSet.h"

namespace {

/// Selects, in the manager, the rows of the elements of one move.
class Selector {
public:
    Selector(MoveContext& context, const ZemListValZemBaseUnknown_var& elements) : _context{context}, _moving{elements}
    {
    }

    HRESULT SelectRow(int row)
    {
        ORV_CHECK(row != 0, E_UNEXPECTED);
        ORV_CHECK_CALL(_context.Manager().EditAddSelectedElement(row), E_UNEXPECTED);
        return S_OK;
    }

    /// Selects its own row and those of the route ends at it.
    HRESULT SelectPort(const ZemBaseUnknown_var& port)
    {
        const ZemListValZemBaseUnknown_var& rows = _context.Rows();
        // The rows of a port need not be adjacent: with rows 4, 5 and 9, the searches start at 1,
        // 5, 6 and 10, and the last gives 0 and ends the loop.
        for (int row = rows.Locate(port); row != 0; row = rows.Locate(port, row + 1)) ORV_PASS_FAILURE(SelectRow(row));
        return S_OK;
    }

    // A free end is selected at once and counts as moving, so a route with one free end and one at
    // a moving symbol moves whole. If the other symbol stays, only the free end is selected.
    HRESULT SelectRoute(const ZemIOrvRouteAccess_var& route, ZemListValZemBaseUnknown_var& symbolsOnRoutes)
    {
        bool movesWhole = true;
        for (const RouteEnd& end : {RouteEnd::A(route), RouteEnd::B(route)}) {
            if (const ZemBaseUnknown_var point = end.GetConnectionPoint())
                movesWhole = movesWhole && IsCarriedAlong(PortBehind(point));
            else
                ORV_PASS_FAILURE(SelectRow(_context.RowOf(end.GetFeature())));
        }
        if (!movesWhole || !_wholeRoutes.Add(route)) return S_OK;

        ORV_PASS_FAILURE(SelectAllSegments(route));
        ZemListValZemBaseUnknown_var symbols;
        ORV_CHECK_CALL(route->GetSymbolsOnRoute(symbols), E_UNEXPECTED);
        symbolsOnRoutes.AppendAll(std::move(symbols));
        return S_OK;
    }

private:
    /// Whether the symbol of a port moves, itself or with one that it is linked to.
    bool IsCarriedAlong(const ZemIOrvPortAccess_var& port) const
    {
        // An end without a port behind it counts as staying, which keeps its route from moving
        // whole.
        if (!port) return false;
        const ZemBaseUnknown_var symbol = port->GetOwner();
        const auto moves = [this](const ZemBaseUnknown_var& member) { return _moving.Contains(member); };
        return moves(symbol) || std::ranges::any_of(CollectConnectedSymbols(symbol), moves);
    }

    HRESULT SelectAllSegments(const ZemIOrvRouteAccess_var& route)
    {
        ZemOmxBaseArray<ZemOrvRouteSegment> segments;
        ORV_PASS_FAILURE(ForwardChecked(route.Get(), &ZemIOrvRouteDescriptionAccess::GetSegments, segments));
        ZemRawCollint identifiers;
        for (const ZemOrvRouteSegment& segment : segments) identifiers.Append(segment.GetID());
        ORV_CHECK_CALL(_context.Manager().EditAddSelectedSegments(_context.RowOf(route), identifiers), E_UNEXPECTED);
        return S_OK;
    }

    MoveContext& _context;
    // Holds the full list from the start, so a route may come before the symbols at its ends.
    ObjectSet _moving;
    ObjectSet _wholeRoutes;
};

} // namespace

HRESULT SelectElements(MoveContext& context, const ZemListValZemBaseUnknown_var& elements,
                       ZemListValZemBaseUnknown_var& symbolsOnRoutes)
{
    Selector selector{context, elements};
    for (const ZemBaseUnknown_var& element : elements) {
        ORV_CHECK(context.RowOf(element) != 0, E_UNEXPECTED);
        if (const ZemIOrvRouteAccess_var route = element)
            ORV_PASS_FAILURE(selector.SelectRoute(route, symbolsOnRoutes));
        else if (ZemIOrvPortAccess_var{element})
            ORV_PASS_FAILURE(selector.SelectPort(element));
        else
            ORV_PASS_FAILURE(selector.SelectRow(context.RowOf(element)));
    }
    return S_OK;
}
