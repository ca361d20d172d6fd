/*
 * Enters symbols, ports, routes and route constraints into the sheet, or fills an element again
 * when the caller passes its id. Symbols, ports and routes share one path: check the input, append
 * a row or reset the old element, fill the row, then store the geometry, which reads the row just
 * filled. A symbol must exist before its ports, and ports before the routes that end on them,
 * since each call looks up its owners by id. The `id` argument works both ways: 0 asks for a new
 * element and receives its number.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

constexpr int kNewId = 0;
constexpr int kShield = 1;
constexpr int kTextAtBothEnds = 3;

// The number returned is that of the element table, which all types share. The row number in the
// typed table is a different one and is kept in `_EditElementRow`.
template <class Row>
int AppendElement(Sheet& sheet, int type, Table<Row>& table, Row row = {})
{
    return sheet.elements.Append({._EditElementType = type, ._EditElementRow = table.Append(std::move(row))});
}

/// Prepares an element that is registered anew.
void ResetElement(Sheet& sheet, int id)
{
    // Only the shared element row is cleared. The typed row keeps its values until the caller
    // overwrites them, and the old points are not touched, merely no longer referred to.
    sheet.MarkChanged(id);
    ElementRow& element = sheet.Element(id);
    element._EditElementStatus = Status::Updated;
    element._EditElementFirstPoint = element._EditElementRefFirstPoint = element._EditElementNbPoint = 0;
    element._EditElementBox = {};
}

void TracePlacement(const Sheet& sheet, const Transformation& placement)
{
    if (IsDumping(sheet, 2)) TraceTransformation(sheet, " Contour placement ", placement);
}

// The anchor and axes are stored first because the placement of the contour is built from them.
// The reference points are kept last, once the contour has been placed.
void SetSymbolShape(Sheet& sheet, int id, const Points& contour, const Point& anchor, const Vector& xAxis,
                    const Vector& yAxis)
{
    SymbolRow& symbol = sheet.Symbol(id);
    symbol._EditSymbolAnchor = anchor;
    symbol._EditSymbolXAxis = xAxis;
    symbol._EditSymbolYAxis = yAxis;

    // Position and count come from the range that the check returns, not from `contour`, so the
    // row describes the polyline the sheet holds.
    const PointRange ownContour = EditCheckPolyline(sheet, contour, id);
    symbol._EditSymbolFirstPoint = ownContour.FirstPosition();
    symbol._EditSymbolNbPoint = ownContour.Size();
    TracePlacement(sheet, symbol.Placement());
    PlaceContour(sheet, id);
    sheet.KeepReferencePoints(id);
}

// Puts the new port at the head of its symbol's list. The old head is read into the new row before
// it is overwritten: when port 5 and then port 8 are added, the head is 8 and the next of 8 is 5.
int AppendPort(Sheet& sheet, int symbol)
{
    int& head = sheet.Symbol(symbol)._EditSymbolFirstPort;
    head = AppendElement(sheet, _EditPortType, sheet.ports, {._EditPortSymbol = symbol, ._EditPortNextPort = head});
    return head;
}

// Keeps the contour twice: in the port's own coordinates, for later placements, and mapped onto
// the sheet for the element. The port's anchor and axes must already be filled in, as the
// placement depends on them.
void SetPortContour(Sheet& sheet, int id, const Points& contour)
{
    const PointRange ownContour = EditCheckPolyline(sheet, contour, id);
    sheet.Port(id)._EditPortFirstPoint = ownContour.FirstPosition();
    sheet.Port(id)._EditPortNbPoint = ownContour.Size();

    const Transformation placement = sheet.PortPlacement(id);
    TracePlacement(sheet, placement);
    sheet.Element(id)._EditElementFirstPoint = sheet.AppendPoints(Mapped(ownContour, placement));
    sheet.RefreshBox(id);
    sheet.KeepReferencePoints(id);
}

HRESULT CheckPortOwner(const Sheet& sheet, int symbol)
{
    if (!sheet.elements.Has(symbol)) return Refuse(sheet, " ERROR invalid symbol Id of port ");
    if (!sheet.IsSymbol(symbol)) return Refuse(sheet, " ERROR invalid type of symbol of port ");
    return S_OK;
}

// Port 0 stands for a free end and is accepted. A number that belongs to an element of another
// type fails without a message; an unknown number is refused with one.
HRESULT CheckRoutePort(const Sheet& sheet, int port)
{
    if (port == 0 || sheet.IsPort(port)) return S_OK;
    return sheet.elements.Has(port) ? E_FAIL : Refuse(sheet, " ERROR invalid port number ", port);
}

// Looks up the owner without checking the port, so CheckRoutePort has to come first.
bool IsOnShield(const Sheet& sheet, int port)
{
    return port != 0 && sheet.Symbol(sheet.OwnerOf(port))._EditSymbolShield == kShield;
}

bool IsStackingEnd(const Sheet& sheet, int port)
{
    return port != 0 && sheet.Port(port)._EditPortStackDistance >= _EditLengthTolerance;
}

/// A port that has no direction takes that of its only route.
HRESULT OrientPort(Sheet& sheet, int port, const PointRange& points, RouteEnd end)
{
    // Nothing is to be done for a free end, for a route without a segment, for a stacking port,
    // which had to bring its own direction, or for a port that already has one.
    if (port == 0 || points.Size() < 2 || IsStackingEnd(sheet, port) || EditElementExtremity(sheet, port)) return S_OK;
    // The route is already attached to the port here, so several routes means that others share it
    // and no single one can decide the direction.
    if (sheet.HasSeveralRoutes(port)) return Refuse(sheet, " ERROR port not set with several routes ", port);

    // The segment lies in sheet coordinates, but the row holds the direction in port coordinates.
    // For a port turned by 90 degrees, the segment (0, 5) gives (1, 0). Normalizing comes last,
    // since the inverse placement may scale.
    const Vector direction = (sheet.PortPlacement(port).Inverse() * EndSegment(points, end)).Normalized();
    sheet.Port(port)._EditPortDirection = direction;
    TraceDetail(sheet,
                end == RouteEnd::Start ? " Start Port direction set up using route "
                                       : " End Port direction set up using route ",
                XY{direction});
    return S_OK;
}

/// Shortens the clearance of one end to what its outermost segment has outside the symbol.
void FitClearance(Sheet& sheet, RouteRow& route, const PointRange& points, RouteEnd end)
{
    const int port = route.Port(end);
    if (IsStackingEnd(sheet, port)) return;
    if (points.Size() < 2) {
        route.Clearance(end) = 0;
        return;
    }

    const Vector segment = EndSegment(points, end);
    if (port != 0) {
        const Point tip = points[IndexFromEnd(end, points.Size())];
        const PointRange contour = sheet.SymbolContour(sheet.OwnerOf(port));
        // Distance from the route's tip, along its segment, to where it leaves the symbol's
        // contour.
        const double inside = EditTestInternal(sheet, tip, segment.Normalized(), contour).exitDistance;
        // The segment ends before it leaves the symbol, so there is no outside part to measure and
        // the requested clearance stays.
        if (segment.Norm() <= inside) return;
        route.InnerLength(end) = inside;
    }
    // The clearance can only shrink. With a segment of 10, of which 4 lie inside, a request for 8
    // becomes 6 and a request for 5 stays 5.
    route.Clearance(end) = std::min(segment.Norm() - route.InnerLength(end), route.Clearance(end));
}

/// The two ends of a straight route share its length.
void FitClearances(Sheet& sheet, RouteRow& route, const PointRange& points)
{
    // Cleared first, so that no value of an earlier registration survives at an end that gets no
    // new one.
    route._EditRouteWStart = route._EditRouteWEnd = 0;
    // With two points, both ends have the same segment, and fitting them separately could spend
    // its length twice. For a length of 10, clearances of 8 and 4 become 5 each, while 6 and 3 fit
    // and stay.
    if (points.Size() != 2) {
        for (const RouteEnd end : kRouteEnds) FitClearance(sheet, route, points, end);
    } else if (points.Length(1) < route._EditRouteStartClearance + route._EditRouteEndClearance) {
        route._EditRouteStartClearance = route._EditRouteEndClearance = points.Length(1) / 2;
    }
}

// A route without points is a request to compute it: it is marked as still to update and keeps its
// clearances as given. Otherwise the row receives its points only after both ports have accepted
// them, and has none until then.
HRESULT SetRoutePoints(Sheet& sheet, int id, const Points& points)
{
    RouteRow& route = sheet.Route(id);
    route._EditRouteFirstPoint = route._EditRouteNbPoint = 0;
    if (points.IsEmpty()) {
        sheet._EditAddRouteMode = true;
        sheet.Element(id)._EditElementStatus = Status::ToUpdate;
        return S_OK;
    }

    const PointRange kept = EditCheckPolyline(sheet, points, id);
    for (const RouteEnd end : kRouteEnds)
        if (FAILED(OrientPort(sheet, route.Port(end), kept, end))) return E_FAIL;
    FitClearances(sheet, route, kept);
    route._EditRouteFirstPoint = kept.FirstPosition();
    route._EditRouteNbPoint = kept.Size();
    sheet.RefreshBox(id);
    sheet.KeepReferencePoints(id);
    return S_OK;
}

// Shared by both kinds of constraint. `constraint` is written only on success, and the caller's
// trace is passed in so that the exit is logged under the public call.
HRESULT AddConstraint(Sheet& sheet, const CallTrace& trace, const ConstraintRow& row, int position, int& constraint)
{
    if (!sheet.IsRoute(row._EditCstRoute)) return Refuse(sheet, " ERROR invalid route ", row._EditCstRoute);
    if (!AreWithinReach(row._EditCstPoint, row._EditCstDirection)) return E_FAIL;

    constraint = sheet.InsertConstraint(row, position);
    if (IsDumping(sheet)) EditDumpConstraints(sheet, row._EditCstRoute);
    return trace.Exit(S_OK, "  oId ", constraint);
}

} // namespace

HRESULT EditAddSymbol(Sheet& sheet, int shield, const Points& contour, double clearance, const Point& anchor,
                      const Vector& xAxis, const Vector& yAxis, int& id)
{
    const CallTrace trace{sheet, "EditAddSymbol", id};
    // A nonzero id must already name a symbol. Both tests come before the tables are touched, so a
    // failed call leaves no half-filled symbol.
    if ((id != kNewId && !sheet.IsSymbol(id)) || !AreWithinReach(contour, clearance, anchor, xAxis, yAxis))
        return E_FAIL;

    if (id == kNewId)
        id = AppendElement(sheet, _EditSymbolType, sheet.symbols, {._EditSymbolShield = shield});
    else
        ResetElement(sheet, id);
    sheet.Symbol(id)._EditSymbolClearance = clearance;
    SetSymbolShape(sheet, id, contour, anchor, xAxis, yAxis);
    return trace.Exit(S_OK, "   ", id);
}

// Always makes a new element, marked as internal; shield and clearance keep the defaults of the
// row.
int EditAddInternalSymbol(Sheet& sheet, const Points& contour, const Point& anchor, const Vector& xAxis,
                          const Vector& yAxis)
{
    const int id = AppendElement(sheet, _EditSymbolType, sheet.symbols);
    sheet.Element(id)._EditElementInternal = true;
    SetSymbolShape(sheet, id, contour, anchor, xAxis, yAxis);
    return id;
}

HRESULT EditAddPort(Sheet& sheet, int symbol, const Points& contour, const Point& anchor, const Vector& xAxis,
                    const Vector& yAxis, const Point& point, const Vector& direction, double stackDistance, int& id)
{
    const CallTrace trace{sheet, "EditAddPort", id};
    const bool stacks = stackDistance > _EditLengthTolerance;
    const bool hasDirection = direction.Norm() > _EditLengthTolerance;
    if (stacks) sheet._EditStackingMode = true;

    // Kept rather than returned at once, so that an invalid owner is reported even when the
    // missing direction refuses the port.
    const HRESULT ownerCheck = CheckPortOwner(sheet, symbol);
    // A port that does not stack may wait for its first route to give it a direction. OrientPort
    // passes over stacking ports, so theirs would never be filled in.
    if (stacks && !hasDirection) return Refuse(sheet, " ERROR port with stacking without direction ");
    // An existing port must stay with its symbol, because registering it again does not relink the
    // symbol's port list.
    if (FAILED(ownerCheck) || (id != kNewId && !sheet.IsPortOf(id, symbol))) return E_FAIL;
    if (!AreWithinReach(contour, anchor, xAxis, yAxis, point, direction, stackDistance)) return E_FAIL;

    if (id == kNewId)
        id = AppendPort(sheet, symbol);
    else
        ResetElement(sheet, id);
    PortRow& port = sheet.Port(id);
    port._EditPortAnchor = anchor;
    port._EditPortXAxis = xAxis;
    port._EditPortYAxis = yAxis;
    port._EditPortPoint = point;
    // A vector within the tolerance is stored as it is, since dividing by a length near zero would
    // give a meaningless direction.
    port._EditPortDirection = hasDirection ? direction.Normalized() : direction;
    port._EditPortStackDistance = stackDistance;
    if (!contour.IsEmpty()) SetPortContour(sheet, id, contour);
    return trace.Exit(S_OK, "   ", id);
}

HRESULT EditAddRoute(Sheet& sheet, const Points& points, double width, double startClearance, double endClearance,
                     int startPort, int endPort, double startStack, double endStack, int& id)
{
    const CallTrace trace{sheet, "EditAddRoute", id};
    const bool internal = id == kNewInternalId;
    const bool isNew = internal || id == kNewId;
    if (FAILED(CheckRoutePort(sheet, startPort)) || FAILED(CheckRoutePort(sheet, endPort))) return E_FAIL;
    if (!isNew && !sheet.IsRoute(id)) return E_FAIL;
    if (!AreWithinReach(points, width, startClearance, endClearance, startStack, endStack)) return E_FAIL;

    if (isNew) {
        const bool shielded = IsOnShield(sheet, startPort) || IsOnShield(sheet, endPort);
        id = AppendElement(sheet, _EditRouteType, sheet.routes, {._EditRouteShield = shielded});
        sheet.Element(id)._EditElementInternal = internal;
    } else {
        ResetElement(sheet, id);
        // Constraints do not outlive a new registration; the caller has to add them again
        // afterwards.
        sheet.DropConstraints(id);
    }
    // The ports must be attached before SetRoutePoints, which orients them and measures clearances
    // from their symbols.
    sheet.SetRoutePort(id, RouteEnd::Start, startPort);
    sheet.SetRoutePort(id, RouteEnd::End, endPort);

    RouteRow& route = sheet.Route(id);
    route._EditRouteWidth = width;
    route._EditRouteStartClearance = startClearance;
    route._EditRouteEndClearance = endClearance;
    route._EditRouteStartStack = startStack;
    route._EditRouteEndStack = endStack;
    // This maximum only grows: registering the widest route again with a smaller width does not
    // lower it.
    sheet._EditMaxWidth = std::max(sheet._EditMaxWidth, width);
    if (FAILED(SetRoutePoints(sheet, id, points))) return E_FAIL;
    return trace.Exit(S_OK, "   ", id);
}

HRESULT EditAddRouteExtremityText(Sheet& sheet, int route, int extremity, double extent)
{
    const CallTrace trace{sheet, "EditAddRouteExtremityText", route};
    if (!sheet.IsRoute(route) || extremity < 1 || extremity > kTextAtBothEnds)
        return Refuse(sheet, " ERROR invalid route ", route, " segment ", extremity);
    if (!IsWithinReach(extent)) return E_FAIL;

    RouteRow& row = sheet.Route(route);
    row._EditRouteTextExtremity = extremity;
    // Widens the clearance to make room for the text and never reduces it: with an extent of 8, a
    // clearance of 5 becomes 8 and one of 10 stays. Call this after EditAddRoute, which overwrites
    // the clearances.
    for (const RouteEnd end : kRouteEnds)
        if (row.HasText(end)) row.Clearance(end) = std::max(row.Clearance(end), extent);
    return trace.Exit();
}

HRESULT EditAddLineConstraint(Sheet& sheet, int route, int position, const Point& point, const Vector& direction,
                              int& constraint)
{
    const CallTrace trace{sheet, "EditAddLineConstraint", " route ", route, " index ", position};
    const ConstraintRow row{
        ._EditCstRoute = route, ._EditCstPoint = point, ._EditCstDirection = direction.Normalized()};
    return AddConstraint(sheet, trace, row, position, constraint);
}

HRESULT EditAddPointConstraint(Sheet& sheet, int route, int position, const Point& point, int& constraint)
{
    const CallTrace trace{kNameAlone, sheet, "EditAddPointConstraint"};
    // The direction keeps the row's default, as a point constraint is given none.
    const ConstraintRow row{._EditCstRoute = route, ._EditCstType = ConstraintType::OnPoint, ._EditCstPoint = point};
    return AddConstraint(sheet, trace, row, position, constraint);
}

} // namespace edition
