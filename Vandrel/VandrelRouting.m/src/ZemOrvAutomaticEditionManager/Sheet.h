#pragma once

#include "Selection.h"
#include "Tables.h"
#include "ZemScopedValue.h"

#include <string>
#include <utility>
#include <vector>

namespace edition {

using Ids = ZemRawCollint;

/// What a route avoids.
enum class CollisionMode { Everything = 0, RoutesAndEndSymbols = 1, EndSymbols = 2 };

inline constexpr int kDiagonalAngleMode = 45;

struct SheetData {
    Table<ElementRow> elements;
    Table<SymbolRow> symbols;
    Table<LinkRow> links;
    Table<PortRow> ports;
    Table<RouteNode> routeNodes;
    Table<RouteRow> routes;
    Table<ConstraintRow> constraints;
    Table<GapRow> gaps;
    Points _EditPoints; ///< Only grows: an element that changes gets a new range.
    ZemRawCollint _EditPieceNbPoint;
    Points _EditVisuPoints;
    Ids _EditFamilyCentralRoute;
    Selection selection;
    std::vector<Selection> _EditSavedSelections;
};

/// All the state of an edition manager: its tables, its settings and the progress of the running edit.
struct Sheet : SheetData {
    int _EditDebugTrace = 0;  ///< Entry and exit lines.
    int _EditInputTrace = 0;  ///< The replay text.
    int _EditDumpTrace = 0;   ///< Details and dumps.
    int _EditErrorTrace = 0;  ///< Error texts.
    int _EditOutputTrace = 0; ///< The outcome of each edit.
    int _EditRouterTrace = 0; ///< The route whose computation is traced; negative for all.
    int _EditSavedInputTrace = 0;
    mutable std::string pendingReplay; ///< Printed after the entry line of the call that it repeats.

    int _EditAngleMode = 0;
    double _EditGridStep = 0;
    double _EditChamferSize = 0;
    int _EditImplicitMode = 1;
    CollisionMode _EditCollisionMode = CollisionMode::EndSymbols;
    int _EditVisuMode = 0;
    int _EditCrossingRule = 0;
    double _EditGapSize = 0;

    bool _EditAddRouteMode = false;    ///< A route without points awaits the next move.
    bool _EditSetLinkMode = false;     ///< The running move puts a newly linked symbol into place.
    bool _EditTranslationOnly = false; ///< The running move turns nothing.
    bool _EditStackingMode = false;    ///< A stacking port has been registered.
    bool _EditKeepEndCst = false;      ///< Routes keep, and are checked against, all their line constraints.
    int _EditSelectionDepth = 0;
    int _EditTransactionDepth = 0;
    int _EditLastResult = 0; ///< Of the last outermost transaction.
    double _EditMaxWidth = 0;

    /// No element has changed since the last outermost transaction began, so transactions need not visit any. This is
    /// what keeps the loading of many links, each in a transaction of its own, linear.
    bool isAtRest = true;

    bool IsImplicit() const { return _EditImplicitMode == 1; }
    bool AllowsDiagonals() const { return _EditAngleMode == kDiagonalAngleMode; }

    /// Whether the angle mode allows a segment along a unit direction.
    bool IsRegular(const Vector& direction) const
    {
        return IsAlongAxis(direction) || (AllowsDiagonals() && IsDiagonal(direction));
    }

    // These tests take any number, so they also check the Ids that a caller passes.
    int TypeOf(int id) const { return elements.Has(id) ? elements[id]._EditElementType : kDeletedType; }
    bool Exists(int id) const { return TypeOf(id) > kDeletedType; }
    bool IsSymbol(int id) const { return TypeOf(id) == _EditSymbolType; }
    bool IsPort(int id) const { return TypeOf(id) == _EditPortType; }
    bool IsRoute(int id) const { return TypeOf(id) == _EditRouteType; }
    bool IsPortOf(int port, int symbol) const { return IsPort(port) && OwnerOf(port) == symbol; }
    bool IsUpdated(int id) const { return Exists(id) && elements[id]._EditElementStatus == Status::Updated; }
    bool IsInternal(int id) const { return elements.Has(id) && elements[id]._EditElementInternal; }

    // Everything below takes the Id of an element of the right type.
    ElementRow& Element(int id) { return elements[id]; }
    SymbolRow& Symbol(int id) { return symbols[elements[id]._EditElementRow]; }
    PortRow& Port(int id) { return ports[elements[id]._EditElementRow]; }
    RouteRow& Route(int id) { return routes[elements[id]._EditElementRow]; }
    const ElementRow& Element(int id) const { return elements[id]; }
    const SymbolRow& Symbol(int id) const { return symbols[elements[id]._EditElementRow]; }
    const PortRow& Port(int id) const { return ports[elements[id]._EditElementRow]; }
    const RouteRow& Route(int id) const { return routes[elements[id]._EditElementRow]; }

    /// The symbol of a port; 0 for port 0, which stands for a free end.
    int OwnerOf(int port) const { return port == 0 ? 0 : Port(port)._EditPortSymbol; }

    /// The symbol that this one follows; 0 when it is not linked.
    int ReferenceOf(int symbol) const;

    /// The stack symbol of the port at one end of a route; 0 for none.
    int StackSymbolAt(int route, RouteEnd end) const;

    /// From a port's own frame to the sheet.
    Transformation PortPlacement(int port) const { return Symbol(OwnerOf(port)).Placement() * Port(port).Placement(); }

    PointRange RoutePoints(int route) const;
    PointRange SymbolContour(int symbol) const;
    PointRange OffsetContour(int symbol) const;

    /// In the port's own frame.
    PointRange PortContour(int port) const;

    /// A route's points, or the sheet contour of a symbol or a port.
    PointRange PointsOf(int id) const;

    /// Answers the position of the first of the points, which must not be those of `_EditPoints` itself.
    int AppendPoints(const Points& points);

    /// Gives a route a new range of points, and their box.
    void StoreRoutePoints(int route, const Points& points);

    /// Makes an element's box that of its present points.
    void RefreshBox(int id) { Element(id)._EditElementBox = Box::Around(PointsOf(id)); }

    /// Takes an element's present points as those that a recomputation is compared with.
    void KeepReferencePoints(int id);

    void SetOutcome(int id, Status status, int diagnostic = 0);

    /// Has the running transaction report the element.
    void MarkChanged(int id);

    // The chains are handed out as copies, so that they may be edited on the way.

    /// Newest first.
    std::vector<int> PortsOf(int symbol) const;

    /// In list order, newest first unless stacking has sorted them. A route that is set aside is still listed.
    std::vector<int> RoutesAt(int port) const;
    bool HasSeveralRoutes(int port) const;

    /// Whether several routes fan out at a port; false for port 0.
    bool HasStack(int port) const { return port != 0 && Port(port).IsStacking() && HasSeveralRoutes(port); }

    /// Puts a route at the head of a port's list, or takes its first node out. Port 0 is ignored.
    void LinkRoute(int port, int route);
    void UnlinkRoute(int port, int route);

    /// Moves one end of a route to another port (0 frees it), with the route lists of both.
    void SetRoutePort(int route, RouteEnd end, int port);

    /// Deleted constraints that are still in the chain are listed too.
    std::vector<int> ConstraintChain(int first) const;
    std::vector<int> ConstraintsOf(int route) const { return ConstraintChain(Route(route)._EditRouteFirstCst); }

    /// Puts a constraint at a position from 1 in the chain of its route (last when beyond it) and answers its Id.
    int InsertConstraint(ConstraintRow constraint, int position);
    int AppendConstraint(const ConstraintRow& constraint)
    {
        return InsertConstraint(constraint, constraints.Size() + 1);
    }

    /// Marks a route's constraints deleted and empties its chain.
    void DropConstraints(int route);

    /// Makes the owner of `slavePort` follow `referencePort`, through the link that it has or else a new one.
    void SetLink(int referencePort, int slavePort);
};

} // namespace edition
