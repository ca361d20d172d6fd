#pragma once

#include "ZemExport.h"
#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"
#include "ZemResult.h"

#include <memory>

namespace edition {
struct Sheet;
}

/// Edits one diagram sheet held as plain tables, and reroutes whatever an edit disturbs.
///
/// Register the symbols, ports and routes, select, apply one edit, then read back the elements that it lists.
///
/// Elements of all types share one numbering from 1, and an Id is never reused. Points and segments of a route count
/// from 1; segment k joins points k and k + 1. Geometry is in sheet coordinates unless a frame is named. Every
/// operation answers S_OK or E_FAIL. It refuses unknown Ids, and numbers that are not finite or lie beyond 1e150,
/// without changing anything. Only `EditGetElement` answers an unknown Id, with type -1, and `EditDeleteElement` one
/// that was deleted.
///
/// An edit fills `impactedIds` with the changed elements in rising order, and `errorDiags` with a diagnostic for each.
/// The diagnostics are 0 computed, -1 deleted, 1 a constraint was missed, 2 to 4 the router's failure, 5 the route
/// turns back on itself, and 6 it could be computed only by ignoring the other routes. A route that could not be
/// computed keeps its diagnostic, and hands out no points, until it is computed again; one listed with no line to hand
/// out is reported as 2.
class VANDREL_EXPORT ZemOrvAutomaticEditionManager {
public:
    /// An empty sheet in implicit mode. SCHEMA_DEBUG_INPUT=1 in the environment turns the replay trace on.
    ZemOrvAutomaticEditionManager();
    ZemOrvAutomaticEditionManager(const ZemOrvAutomaticEditionManager& other);
    ZemOrvAutomaticEditionManager& operator=(const ZemOrvAutomaticEditionManager& other);
    virtual ~ZemOrvAutomaticEditionManager();

    // Settings

    /// What a route avoids: 0 all symbols and routes, 1 its end symbols and all routes, 2 its end symbols only.
    /// Implicit mode forces 2.
    HRESULT EditSetCollisionMode(int mode);

    /// `angleMode` 45 allows diagonal segments. With `implicitMode` 1 a moved route keeps what it can of its shape;
    /// 0 is explicit mode, in which it follows its constraints and the collision mode becomes 0.
    HRESULT EditSetViewParameters(int angleMode, double gridStep, double chamferSize, int implicitMode);

    /// At a crossing, rule 1 cuts the vertical route and rule 2 the horizontal one, by `gapSize` to either side; rule 0
    /// cuts none. `visuMode` 1 keeps the resulting pieces. `value` only appears in the replay.
    HRESULT EditSetVisualizationParameters(double gapSize, int crossingRule, int visuMode, double value);

    /// Sets the level of all traces. The router is traced for route `routerTrace`, or for all when it is negative.
    HRESULT EditSetDebugTraces(int level, int routerTrace);

    /// Prints each further call as source text that repeats it, and the outcome of each edit.
    HRESULT EditSetInputTraces();

    // Registration. An `id` of 0 adds an element and receives its Id; a positive one replaces that element's data.

    /// `contour` is in the symbol's frame. Routes may cross a symbol whose `shield` is 1.
    HRESULT EditAddSymbol(int shield, const ZemListValZemMathPoint2D& contour, double clearance,
                          const ZemMathPoint2D& anchor, const ZemMathVector2D& xAxis, const ZemMathVector2D& yAxis,
                          int& id);

    /// The port's frame is given in the symbol's; `contour`, `point` and the outward `direction` in the port's own. A
    /// port without direction takes that of its first route. With a `stackDistance`, routes fan out that far ahead.
    HRESULT EditAddPort(int symbol, const ZemListValZemMathPoint2D& contour, const ZemMathPoint2D& anchor,
                        const ZemMathVector2D& xAxis, const ZemMathVector2D& yAxis, const ZemMathPoint2D& point,
                        const ZemMathVector2D& direction, double stackDistance, int& id);

    /// Port 0 is a free end. The next move computes a route that has no points. An `id` of -1 adds an internal route.
    HRESULT EditAddRoute(const ZemListValZemMathPoint2D& points, double width, double startClearance,
                         double endClearance, int startPort, int endPort, double startStack, double endStack, int& id);

    /// Keeps `extent` of straight route for a text at the start (`extremity` 1), the end (2) or both (3).
    HRESULT EditAddRouteExtremityText(int route, int extremity, double extent);

    /// Makes one segment of the route lie on a line; `position` is its rank among the route's constraints.
    HRESULT EditAddLineConstraint(int route, int position, const ZemMathPoint2D& point,
                                  const ZemMathVector2D& direction, int& constraint);

    /// Makes the route pass through a point; `position` is its rank among the route's constraints.
    HRESULT EditAddPointConstraint(int route, int position, const ZemMathPoint2D& point, int& constraint);

    /// Ties the owner of `slavePort` to `referencePort`. When the ports are apart it is moved into place and `snap`
    /// is 1; a move that fails answers E_FAIL, with `snap` 0 and the two tied all the same.
    HRESULT EditSetLinkedSymbol(int referencePort, int slavePort, int& snap, ZemRawCollint& impactedIds,
                                ZemRawCollint& errorDiags);

    // Selection. Whatever hangs on a selected element comes with it.

    /// Opens an empty selection and puts the present one aside.
    HRESULT EditCreateSelection();

    /// Drops the present selection and brings back the one put aside last.
    HRESULT EditDeleteSelection();

    /// An Id below 1 selects the whole view.
    HRESULT EditAddSelectedElement(int id);

    /// Selects a route with some of its points; indices out of range are ignored.
    HRESULT EditAddSelectedPoints(int route, const ZemRawCollint& points);

    /// Selects a route with both ends of some of its segments; indices out of range are ignored.
    HRESULT EditAddSelectedSegments(int route, const ZemRawCollint& segments);

    /// Selects the symbols and route segments that have a point in a counter-clockwise polygon.
    HRESULT EditAddSelectionBox(const ZemListValZemMathPoint2D& polygon);

    // Edits

    /// Builds a translation (`mode` 0), a rotation by `value` radians (1) or a mirror that reverses `xAxis` (2) or
    /// `yAxis` (3), about `origin` and followed by `translation`; or a plain scaling by `value` about `origin` (4).
    /// Any other mode gives the identity. E_FAIL, with `transformation` untouched, when a coefficient built is not
    /// finite or lies beyond 1e150, as one built from a number that the mode reads and that is not finite does.
    HRESULT EditComputeTransformation(const ZemMathPoint2D& origin, const ZemMathVector2D& xAxis,
                                      const ZemMathVector2D& yAxis, int mode, double value,
                                      const ZemMathVector2D& translation, ZemMathTransformation2D& transformation);

    /// Moves the selection. A port selected alone moves in its symbol's frame. When the whole view is selected, a
    /// scaling changes the positions of the symbols and not their size, and a linked symbol stays on its reference. A
    /// move that would carry the anchor or an axis of what it moves, or a point of a selected route, beyond 1e150 is
    /// refused.
    HRESULT EditApplyMove(const ZemMathTransformation2D& transformation, ZemRawCollint& impactedIds,
                          ZemRawCollint& errorDiags);

    /// Recomputes the routes that are out of date, off their ports or in collision.
    HRESULT EditCheckSchema(ZemRawCollint& impactedIds, ZemRawCollint& errorDiags);

    /// Extends a route that is being drawn to `port` or, for a port of 0 or less, to `point`, pinned by `constraint`
    /// (0 for a new one). `error` is -1 when the route stays as it was, and above 0 when it cannot be computed.
    HRESULT EditCompleteRoute(int route, int port, const ZemMathPoint2D& point, int& constraint, int& error);

    /// Deletes an element; a symbol takes its ports along, whose routes get free ends.
    HRESULT EditDeleteElement(int id);

    /// Deletes a constraint and recomputes its route.
    HRESULT EditDeleteConstraint(int constraint, ZemRawCollint& impactedIds, ZemRawCollint& errorDiags);

    /// Replaces a route's constraints by line constraints that hold its present shape, and hands these out. E_FAIL
    /// when the constraints found cannot hold it: the route has lost its former ones, and keeps those it was given.
    HRESULT EditExtractExplitConstraints(int route, ZemListValZemMathPoint2D& points,
                                         ZemListValZemMathVector2D& directions);

    /// Rebuilds the gaps at all crossings, as each edit does at its end.
    HRESULT EditComputeRouteIntersections();

    // Edits that fail in implicit mode. One that the geometry does not allow answers S_OK with a code in `error`.

    /// Drags one point of a route. Error 10: the point is held by a port.
    HRESULT EditApplySlidePoint(int route, int index, const ZemMathPoint2D& target, ZemRawCollint& impactedIds,
                                ZemRawCollint& errorDiags, int& error);

    /// Drags a segment sideways. It is named by `segment` or, when that is 0, by `constraint`; both are kept up to
    /// date. Error 13: the segment vanished; 12 and 15 come from sliding the symbol at its end.
    HRESULT EditApplySlideSegment(int route, int& segment, const ZemMathPoint2D& target, int& constraint,
                                  ZemRawCollint& impactedIds, ZemRawCollint& errorDiags, int& error);

    /// Slides a symbol along the line of its two routes. Error 12: it sits on no such line; 15: no room at `target`.
    HRESULT EditApplySlideSymbol(int symbol, const ZemMathPoint2D& target, const ZemMathVector2D& direction,
                                 ZemRawCollint& impactedIds, ZemRawCollint& errorDiags, int& error);

    /// Puts a symbol on a route near `point`: the route then ends at `port1`, and a new one leaves `port2`.
    /// Error 15: no room there.
    HRESULT EditApplyInsertSymbol(int symbol, int route, const ZemMathPoint2D& point, int port1, int port2,
                                  ZemRawCollint& impactedIds, ZemRawCollint& errorDiags, int& error);

    /// Mirrors a symbol so that two of its ports swap places and routes. Error 16: they are not opposite and in line.
    HRESULT EditApplyInvertSymbol(int symbol, int port1, int port2, ZemRawCollint& impactedIds,
                                  ZemRawCollint& errorDiags, int& error);

    /// Cuts a route near `point`. With `keepStart` 1 `otherRoute` is what follows the cut, else what precedes it; with
    /// `withJunction` 1 a junction symbol joins the two. At an end nothing is cut and `otherRoute` is the route itself.
    HRESULT EditSplitRoute(int route, int keepStart, int withJunction, const ZemMathPoint2D& point, int& otherRoute,
                           ZemRawCollint& impactedIds, ZemRawCollint& errorDiags);

    // Results

    /// Gives the type (1 route, 2 symbol, 3 port, -1 unknown, deleted or internal) and, when the element is up to date,
    /// its points and the route that the last edit split it from. `mode` 1 gives a port's contour in its own frame.
    HRESULT EditGetElement(int id, int mode, int& type, int& origin, ZemListValZemMathPoint2D& points) const;

    /// Gives the frame of a symbol or a port; a port's is relative to its symbol unless `mode` is 2.
    HRESULT EditGetAxis(int id, int mode, ZemMathPoint2D& anchor, ZemMathVector2D& xAxis, ZemMathVector2D& yAxis) const;

    /// Lists a route's constraints in order: Id, type (1 line, 0 point, -1 deleted), the segment or the vertex that it
    /// holds (0 for none), point and direction.
    HRESULT EditGetRouteConstraints(int route, ZemRawCollint& constraints, ZemRawCollint& types,
                                    ZemRawCollint& segments, ZemRawCollint& vertices, ZemListValZemMathPoint2D& points,
                                    ZemListValZemMathVector2D& directions);

    /// Lists a route's gaps by their segment and their position on it, from 0 to 1.
    HRESULT EditGetRouteIntersections(int route, ZemRawCollint& segments, ZemRawColldouble& positions) const;

    /// Gives the pieces into which its gaps cut a route: all their points, and how many belong to each.
    HRESULT EditGetVisualizationRoute(int route, ZemListValZemMathPoint2D& points, ZemRawCollint& counts) const;

    /// Checks the outcome of a replayed call against reference arrays, read from `refIndex` on. `compareMode` 0 fails
    /// on a difference, 1 only prints the arrays for a later run, 2 prints and compares without failing.
    HRESULT EditCompareRoute(int dumpElements, int caseNumber, const ZemRawCollint& impactedIds, int compareMode,
                             int& refIndex, const double refX[], const double refY[]) const;

private:
    friend class ZemOrvEditionManagerProbe;

    /// Untangles the pairs of routes that cross twice in a row.
    HRESULT EditOptimizeRoutes();

    /// Reverses a route; `EditGetElement` goes on giving its points in the former order.
    HRESULT EditInvertRoute(int route);

    std::unique_ptr<edition::Sheet> _sheet;
};
