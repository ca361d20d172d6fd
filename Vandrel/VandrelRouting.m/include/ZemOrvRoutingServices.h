#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"

class ZemOrvRouteSegment;
class ZemPathElement;
ZEM_DECLARE_HANDLE(ZemIOrvRoute);
ZEM_DECLARE_HANDLE(ZemIOrvRouteDescription);

/// Edits the routes of a view. Points are in view coordinates.
///
/// Arguments are checked before anything changes. A later failure, which is E_UNEXPECTED, undoes nothing.
class VANDREL_EXPORT ZemOrvRoutingServices {
public:
    /// Cuts an automatic route at a point on it. The route keeps its start and its symbols; `newRoute` takes over its
    /// end. E_INVALIDARG for a route that is not automatic, or in a view of the older kind. S_FALSE when one of the
    /// two found no path (see `ZemOrvRouteModelBuilderFacade::Build`), and was left straight.
    static HRESULT BreakRoute(const ZemIOrvRoute_var& route, const ZemMathPoint2D& point, ZemIOrvRoute_var& newRoute);

    /// Joins two automatic routes at two free ends that face each other. The route of `end1` is extended; that of
    /// `end2` is deleted with its symbols. E_INVALIDARG for any other ends, or in a view of the older kind. S_FALSE
    /// when the joined route found no path, and was left straight.
    static HRESULT MergeRoutes(const ZemBaseUnknown_var& end1, const ZemBaseUnknown_var& end2);

    /// Moves symbols from one route to another. E_UNEXPECTED, with nothing moved, when one of them is not on
    /// `fromRoute`; what is no symbol on a route is skipped with a report.
    static HRESULT TransferSymbolsOnRoute(const ZemBaseUnknown_var& fromRoute, const ZemBaseUnknown_var& toRoute,
                                          const ZemListValZemBaseUnknown_var& symbols);

    /// The segment nearest to `point`, the later one at a corner. E_FAIL when none is nearer than `tolerance`.
    static HRESULT RetrieveRouteSegmentFromPoint(const ZemMathPoint2D& point,
                                                 const ZemIOrvRouteDescription_var& description,
                                                 ZemOrvRouteSegment* segment, double tolerance);

    /// Spreads the routes that end at a connection point side by side, in the order of their far ends, and routes
    /// them anew; in a view of the older kind they keep their corners. S_FALSE when the point does not stack, or has no
    /// route, or when a route found no path and was left straight.
    static HRESULT BuildStacking(const ZemBaseUnknown_var& connectionPoint);

    /// Replaces the gaps of all routes of a view, given as its root. The flags say what cuts a route. Only the routes
    /// whose gaps change are told (ZemModify), except at the first evaluation of the view and when the flags or the
    /// gap settings differ from those of the last one: then every route is. S_FALSE, with nothing changed, for a view
    /// without a gap manager, as one in which no route was made yet.
    static HRESULT EvaluateGaps(const ZemBaseUnknown_var& view, bool withRoutes, bool withSymbols, bool withTexts);

    /// The points of a route, shifted by the position of the view that `path` passes through.
    static HRESULT GetRouteDescription(const ZemIOrvRoute_var& route, const ZemPathElement& path,
                                       ZemListValZemMathPoint2D& points);

    /// Removes the free points that are in line with their neighbours. S_FALSE for a mode that has no free points; an
    /// automatic route fails, with nothing changed, unless its view has data version 1.
    static HRESULT RemoveRouteCollinearSegments(const ZemIOrvRouteDescription_var& description);
};
