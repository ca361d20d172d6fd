#include "moving/MoveContext.h"

#include "ZemIOrvContextAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvViewPositioningServices.h"
#include "placement/BoxCorners.h"
#include "ports/Connections.h"
#include "ports/Neighbours.h"
#include "ports/Stacking.h"
#include "routes/RouteEnd.h"
#include "services/EndGeometry.h"
#include "services/Polylines.h"
#include "support/Forwarding.h"
#include "support/Views.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

// The clearances of symbols and of route ends grow with the view scale; the other lengths do not.
constexpr double kSymbolClearance = 1;
constexpr double kEndClearance = 2;
constexpr double kRouteWidth = 1;
constexpr double kPseudoSymbolClearance = 1;
constexpr double kNoStack = 0;
constexpr int kNoShield = 0;

/// Half the side of the square that stands for a free end.
constexpr double kHalfSize = 1;

/// The manager cannot compute a route whose ends are nearer than this.
constexpr double kShortestRoute = 0.1;

HRESULT ComputeOutline(const ZemIOrvBoundingBoxAccess_var& object, ZemListValZemMathPoint2D& outline)
{
    ORV_CHECK_HANDLE(object, E_UNEXPECTED);
    outline = OutlineOf(SolidBoxOf(*object));
    return S_OK;
}

HRESULT ReadMatrixInView(const ZemBaseUnknown_var& object, ZemMathTransformation2D& matrix)
{
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(object, matrix), E_UNEXPECTED);
    return S_OK;
}

/// Where a route leaves a port, in the frame of that port, which is where the route is drawn from: its connection
/// point, or the slot of the end there when the point stacks its routes.
HRESULT ReadStartInPort(const RouteEnd& end, const ZemIOrvConnectionPointAccess_var& point,
                        const ZemMathTransformation2D& portInView, ZemMathPoint2D& start)
{
    if (!StackingDistanceOf(point, end.GetFeature())) {
        ORV_CHECK_CALL(point->GetPosition(start), E_UNEXPECTED);
        return S_OK;
    }
    ZemMathPoint2D slot;
    ORV_PASS_FAILURE(ReadPositionInView(end, slot));
    start = portInView.Inverse() * slot;
    return S_OK;
}

} // namespace

int MoveContext::RowOf(const ZemAnyHandle& object) const
{
    const auto found = _firstRows.find(object.GetImpl());
    return found == _firstRows.end() ? 0 : found->second;
}

HRESULT MoveContext::ComputeMoveContext(const ZemListValZemBaseUnknown_var& elements)
{
    for (const ZemBaseUnknown_var& element : elements) {
        ORV_CHECK_HANDLE(element, E_UNEXPECTED);
        ORV_CHECK_CALL(AddElementInMoveContext(element), E_UNEXPECTED);
    }
    return S_OK;
}

HRESULT MoveContext::AddElementInMoveContext(const ZemBaseUnknown_var& element)
{
    if (ZemIOrvSymbolAccess_var{element}) return AddMovedSymbol(element);
    if (ZemIOrvExtremity_var{element}) return AddMovedFreeEnd(element);
    if (const ZemIOrvPortAccess_var port = element) return AddMovedPort(port);
    if (const ZemIOrvRouteAccess_var route = element) return AddRoute(route);
    ORV_REPORT_REFUSAL("This kind of elements can not be moved");
    return E_UNEXPECTED;
}

HRESULT MoveContext::AddMovedSymbol(const ZemBaseUnknown_var& symbol)
{
    ORV_PASS_FAILURE(AddSymbol(symbol));
    for (const ZemBaseUnknown_var& port : ZemIOrvSymbolAccess_var(symbol)->GetPorts())
        ORV_PASS_FAILURE(AddPortWithRoutes(port));
    return AddSymbolWithConnections(symbol);
}

HRESULT MoveContext::AddMovedFreeEnd(const ZemBaseUnknown_var& end)
{
    ORV_PASS_FAILURE(AddPortAsPseudoSymbol(end));
    const ZemIOrvRouteAccess_var route = ZemIOrvExtremity_var(end)->GetRoute();
    ORV_PASS_FAILURE(AddRoute(route));

    // An end can only move with a route that the manager computes, and that was not loaded before it.
    ORV_CHECK(RowOf(route) == _MoveContext.Size(), E_UNEXPECTED);
    return S_OK;
}

HRESULT MoveContext::AddMovedPort(const ZemIOrvPortAccess_var& port)
{
    ORV_PASS_FAILURE(AddPortWithRoutes(port));

    // A linked port brings the neighbours of its symbol, so that they follow it, wherever its links stand among its
    // connections: were they left out, the link would come apart, and hold every later move of them.
    ZemListValZemBaseUnknown_var linked;
    ORV_PASS_FAILURE(CollectLinkedPorts(port, linked));
    return linked.IsEmpty() ? S_OK : AddSymbolWithConnections(port->GetOwner());
}

HRESULT MoveContext::AddSymbol(const ZemBaseUnknown_var& symbol)
{
    if (RowOf(symbol) != 0) return S_FALSE;
    ORV_CHECK_HANDLE(ZemIOrvSymbolAccess_var{symbol}, E_UNEXPECTED);
    ZemListValZemMathPoint2D outline;
    ORV_PASS_FAILURE(ComputeOutline(symbol, outline));
    ZemMathTransformation2D inView;
    ORV_PASS_FAILURE(ReadMatrixInView(symbol, inView));
    return RegisterSymbol(symbol, outline, kSymbolClearance * ViewScaleOf(symbol), inView);
}

HRESULT MoveContext::AddPort(const ZemIOrvPortAccess_var& port)
{
    if (RowOf(port) != 0) return S_FALSE;
    ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    ORV_PASS_FAILURE(AddSymbol(port->GetOwner()));

    ZemMathVector2D direction;
    port->GetOrientation(direction);
    ZemMathPoint2D point;
    ORV_CHECK_CALL(port->GetConnectionPointPosition(point), E_UNEXPECTED);
    return RegisterPort(port, point, direction);
}

HRESULT MoveContext::AddRouteEndPort(const ZemIOrvPortAccess_var& port, const ZemMathPoint2D& start,
                                     const ZemMathVector2D& direction)
{
    return RegisterPort(port, start, direction);
}

HRESULT MoveContext::AddPortAsPseudoSymbol(const ZemIOrvPortAccess_var& end)
{
    const ZemIOrvContextAccess_var context = end;
    ORV_CHECK_HANDLE(context, E_UNEXPECTED);
    ORV_CHECK(RowOf(end) == 0, E_UNEXPECTED);
    ZemMathVector2D direction;
    end->GetOrientation(direction);
    ZemMathPoint2D anchor;
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrievePositionInView(end, anchor), E_UNEXPECTED);

    const ZemListValZemMathPoint2D square{
        {-kHalfSize, -kHalfSize}, {-kHalfSize, kHalfSize}, {kHalfSize, kHalfSize}, {kHalfSize, -kHalfSize}};
    const ZemMath2x2Matrix axes = context->GetTransformation().GetMatrix();
    ORV_PASS_FAILURE(RegisterSymbol(end, square, kPseudoSymbolClearance, {axes, anchor.AsVector()}));

    int id = 0;
    const HRESULT registered = _EditionManager.EditAddPort(RowOf(end), square, {0, 0}, axes.GetFirstColumn(),
                                                           axes.GetSecondColumn(), {0, 0}, direction, kNoStack, id);
    return AppendRow(nullptr, registered, id);
}

HRESULT MoveContext::AddRoute(const ZemIOrvRouteAccess_var& route)
{
    if (RowOf(route) != 0) return S_FALSE;
    const ZemIOrvRouteDescriptionAccess_var description = route;
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    if (description->GetVisuMode() != OrvVisuMode::Automatic) {
        _RoutesToRefresh.Append(route);
        return S_FALSE;
    }

    LoadedEnd start, finish;
    ORV_PASS_FAILURE(AddEnd(RouteEnd::A(route), start));
    ORV_PASS_FAILURE(AddEnd(RouteEnd::B(route), finish));
    if (start.origin.DistanceTo(finish.origin) < kShortestRoute) {
        if (!_RoutesToRebuild.Contains(route)) _RoutesToRebuild.Append(route);
        return S_FALSE;
    }

    ZemListValZemMathPoint2D points;
    ORV_PASS_FAILURE(ReadPolyline(route, points));

    const double clearance = kEndClearance * ViewScaleOf(route);
    int id = 0;
    const HRESULT registered = _EditionManager.EditAddRoute(points, kRouteWidth, clearance, clearance, start.port,
                                                            finish.port, kNoStack, kNoStack, id);
    return AppendRow(route, registered, id);
}

HRESULT MoveContext::AddEnd(const RouteEnd& end, LoadedEnd& loaded)
{
    return end.GetConnectionPoint() ? AddConnectedEnd(end, loaded) : AddFreeEnd(end, loaded);
}

HRESULT MoveContext::AddConnectedEnd(const RouteEnd& end, LoadedEnd& loaded)
{
    const ZemIOrvConnectionPointAccess_var point = end.GetConnectionPoint();
    const ZemIOrvPortAccess_var port = PortBehind(point);
    if (!port) return E_UNEXPECTED;
    const ZemBaseUnknown_var symbol = port->GetOwner();
    const bool isSymbolNew = RowOf(symbol) == 0;
    ORV_PASS_FAILURE(AddPort(port));

    ZemMathTransformation2D portInView;
    ORV_PASS_FAILURE(ReadMatrixInView(port, portInView));
    ZemMathVector2D direction;
    if (end.GetOrientation(direction) == S_OK)
        direction = portInView.Inverse() * direction;
    else
        point->GetOrientation(direction);
    ZemMathPoint2D start;
    ORV_PASS_FAILURE(ReadStartInPort(end, point, portInView, start));
    ORV_PASS_FAILURE(AddRouteEndPort(port, start, direction));

    // The manager keeps a slot where it was in its port, and may take a route for unchanged whose slot has moved.
    if (StackingModeOf(point) != NotStacked) _RoutesToRefresh.Append(end.GetRoute());

    loaded = {.port = _MoveContext.Size(), .origin = portInView * start};
    return isSymbolNew ? AddLinkedSymbols(symbol) : S_OK;
}

HRESULT MoveContext::AddFreeEnd(const RouteEnd& end, LoadedEnd& loaded)
{
    const ZemBaseUnknown_var feature = end.GetFeature();
    if (RowOf(feature) == 0) ORV_PASS_FAILURE(AddPortAsPseudoSymbol(feature));
    ZemMathTransformation2D inView;
    ORV_PASS_FAILURE(ReadMatrixInView(feature, inView));
    loaded = {.port = RowOf(feature) + 1, .origin = inView.GetOrigin()};
    return S_OK;
}

HRESULT MoveContext::AddPortWithRoutes(const ZemIOrvPortAccess_var& port)
{
    ORV_PASS_FAILURE(AddPort(port));
    ZemListValZemBaseUnknown_var routes;
    ORV_PASS_FAILURE(CollectRoutes(port, routes));
    for (const ZemBaseUnknown_var& route : routes) ORV_PASS_FAILURE(AddRoute(route));
    return S_OK;
}

HRESULT MoveContext::AddPortIfLinked(const ZemIOrvPortAccess_var& port)
{
    ZemListValZemBaseUnknown_var linked;
    ORV_PASS_FAILURE(CollectLinkedPorts(port, linked));
    return linked.IsEmpty() ? S_FALSE : AddPort(port);
}

/// For a symbol that moves: its chain with all ports and routes.
HRESULT MoveContext::AddSymbolWithConnections(const ZemBaseUnknown_var& symbol)
{
    return AddChain(symbol, &MoveContext::AddPortWithRoutes);
}

/// For a symbol at the far end of a route: its chain with the links alone.
HRESULT MoveContext::AddLinkedSymbols(const ZemBaseUnknown_var& symbol)
{
    return AddChain(symbol, &MoveContext::AddPortIfLinked);
}

/// Loads the symbols joined to one port to port, and links them. Its own ports come first, so they lead their links.
HRESULT MoveContext::AddChain(const ZemBaseUnknown_var& symbol,
                              HRESULT (MoveContext::*addPort)(const ZemIOrvPortAccess_var&))
{
    ZemListValZemBaseUnknown_var portsToLink = ForwardOr({}, symbol.Get(), &ZemIOrvSymbolAccess::GetPorts);
    ZemListValZemBaseUnknown_var chain = CollectConnectedSymbols(symbol);
    chain.Append(symbol);
    for (const ZemIOrvSymbolAccess_var member : chain) {
        ORV_PASS_FAILURE(AddSymbol(member));
        for (const ZemBaseUnknown_var& port : member->GetPorts()) {
            ORV_PASS_FAILURE((this->*addPort)(port));
            portsToLink.Append(port);
        }
    }
    return LinkPortPairs(portsToLink);
}

/// Each joined pair is linked once, led by the port met first, and each symbol follows one link at most. A port joined
/// to several others leads a link to each of them, so that every symbol joined there follows it.
HRESULT MoveContext::LinkPortPairs(const ZemListValZemBaseUnknown_var& ports)
{
    std::set<std::pair<int, int>> linkedPairs;
    std::unordered_set<int> followers;
    for (const ZemBaseUnknown_var& port : ports) {
        ZemListValZemBaseUnknown_var farPorts;
        ORV_PASS_FAILURE(CollectLinkedPorts(port, farPorts));
        for (const ZemIOrvPortAccess_var farPort : farPorts) {
            const int reference = RowOf(port);
            const int slave = RowOf(farPort);
            ORV_CHECK(reference != 0 && slave != 0, E_UNEXPECTED);
            if (!linkedPairs.insert(std::minmax(reference, slave)).second) continue;
            if (!followers.insert(RowOf(farPort->GetOwner())).second) continue;

            // Linking changes nothing, unless the ports have come apart.
            int snap = 0;
            ZemRawCollint impacted, diagnostics;
            _EditionManager.EditSetLinkedSymbol(reference, slave, snap, impacted, diagnostics);
            ORV_CHECK(diagnostics.IsEmpty(), E_UNEXPECTED);
        }
    }
    return S_OK;
}

HRESULT MoveContext::RegisterSymbol(const ZemBaseUnknown_var& object, const ZemListValZemMathPoint2D& outline,
                                    double clearance, const ZemMathTransformation2D& placement)
{
    const ZemMath2x2Matrix& axes = placement.GetMatrix();
    int id = 0;
    const HRESULT registered = _EditionManager.EditAddSymbol(kNoShield, outline, clearance, placement.GetOrigin(),
                                                             axes.GetFirstColumn(), axes.GetSecondColumn(), id);
    return AppendRow(object, registered, id);
}

/// `point` and `direction` are in the frame of the port, whose symbol is loaded.
HRESULT MoveContext::RegisterPort(const ZemIOrvPortAccess_var& port, const ZemMathPoint2D& point,
                                  const ZemMathVector2D& direction)
{
    ZemListValZemMathPoint2D outline;
    ORV_PASS_FAILURE(ComputeOutline(port, outline));
    ZemMathTransformation2D placement;
    ORV_CHECK_CALL(port->GetTransformation(placement), E_UNEXPECTED);

    const ZemMath2x2Matrix& axes = placement.GetMatrix();
    int id = 0;
    const HRESULT registered =
        _EditionManager.EditAddPort(RowOf(port->GetOwner()), outline, placement.GetOrigin(), axes.GetFirstColumn(),
                                    axes.GetSecondColumn(), point, direction, kNoStack, id);
    return AppendRow(port, registered, id);
}

/// Gives a newly registered element its row, and checks that rows and elements are still in step.
HRESULT MoveContext::AppendRow(const ZemBaseUnknown_var& object, HRESULT registered, int id)
{
    ORV_CHECK(SUCCEEDED(registered) && id == _MoveContext.Size() + 1, E_UNEXPECTED);
    _MoveContext.Append(object);
    if (object) _firstRows.emplace(object.GetImpl(), id);
    return S_OK;
}
