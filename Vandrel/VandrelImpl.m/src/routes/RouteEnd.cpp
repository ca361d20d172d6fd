#include "routes/RouteEnd.h"

#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemITamUpgrade.h"
#include "ZemOrvViewPositioningServices.h"
#include "ports/Directions.h"
#include "ports/PortAttributes.h"
#include "routes/RouteAttributes.h"
#include "routes/RouteMementos.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

namespace {

using Positioning = ZemOrvViewPositioningServices;
using OrvPortAttributes::kConnectedComponents;
using OrvPortAttributes::kOrientation;

/// An old port is its own connection point.
ZemIOrvPortAccess_var PortOf(const ZemIOrvConnectionPointAccess_var& point)
{
    const ZemIOrvPortAccess_var itself = point;
    return itself ? itself : ZemIOrvPortAccess_var{point->GetPort()};
}

/// The connection point of a port that has a direction in the view. When there is none, it is made at the position of
/// the main one; an old port is upgraded first.
ZemIOrvConnectionPointAccess_var ProvideConnectionPoint(const ZemBaseUnknown_var& port, const ZemMathVector2D& inView)
{
    if (!ZemIOrvConnectionPointManager_var{port} && FAILED(ForwardChecked(port.Get(), &ZemITamUpgrade::Upgrade)))
        return {};
    ORV_CHECK_HANDLE(ZemIOrvConnectionPointManager_var{port}, {});

    ZemMathTransformation2D portToView;
    Positioning::RetrieveObjectMatrixInView(port, portToView);
    const ZemMathVector2D direction = portToView.Inverse() * inView;
    ZemMathPoint2D position;
    if (FAILED(ForwardChecked(port.Get(), &ZemIOrvConnectionPointAccess::GetPosition, position))) return {};

    return FindOrCreatePoint(port, direction, position);
}

/// An end joined to another route's end lists it in turn, and that route reads its own end from there: so when the
/// two join or part, that route reads its ends again too, and so do undo and redo of the change.
HRESULT RefreshRouteOfJoinedEnd(const ZemIOrvConnectionPointAccess_var& point)
{
    const ZemIOrvExtremity_var joined = point;
    if (!joined) return S_OK;
    return ForwardChecked(joined->GetRoute().Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
}

} // namespace

RouteEnd::RouteEnd(const ZemBaseUnknown_var& route, const ZemAttributeName& link)
    : _route{route}, _end{ZemISpecAttrKey{route, link}.GetLink()}
{
    ORV_CHECK_HANDLE(_end);
}

RouteEnd RouteEnd::A(const ZemBaseUnknown_var& route)
{
    return {route, RouteAttributes::kExtremityA};
}

RouteEnd RouteEnd::B(const ZemBaseUnknown_var& route)
{
    return {route, RouteAttributes::kExtremityB};
}

ZemIOrvConnectionPointAccess_var RouteEnd::GetConnectionPoint() const
{
    if (!_end) return {};
    // An end that owns no connection points is its own, and links to what it is connected to: read in place, the
    // links give what the list of its connections would, without the list.
    if (!ZemIOrvConnectionPointManager_var{_end})
        if (const ZemISpecAttrKey connections{_end, kConnectedComponents})
            return connections.Size() == 1 ? connections.GetLink(1) : nullptr;
    ZemListValZemBaseUnknown_var linked;
    ORV_CHECK_CALL(_end->GetConnectedComponents(linked), {});
    return linked.Size() == 1 ? linked.First() : nullptr;
}

HRESULT RouteEnd::Connect(const ZemIOrvConnectionPointAccess_var& point) const
{
    ORV_CHECK_HANDLE(point && _end, E_UNEXPECTED);
    ORV_CHECK_CALL(_end->Connect(point), E_UNEXPECTED);
    ORV_PASS_FAILURE(RefreshRouteOfJoinedEnd(point));
    return RefreshDescription();
}

HRESULT RouteEnd::Disconnect() const
{
    ORV_CHECK_HANDLE(_end, E_UNEXPECTED);
    const ZemIOrvConnectionPointAccess_var point = GetConnectionPoint();
    if (!point) return S_OK;

    ZemMathPoint2D position;
    ZemMathVector2D inPort;
    ZemMathVector2D inView;
    ORV_CHECK_CALL(Positioning::RetrievePositionInView(point, position), E_UNEXPECTED);
    ORV_CHECK_CALL(point->GetOrientation(inPort), E_UNEXPECTED);
    ORV_CHECK_CALL(DirectionOfPointInView(point, inPort, inView), E_UNEXPECTED);

    _end->DisconnectAll();
    ORV_PASS_FAILURE(RefreshRouteOfJoinedEnd(point));
    ORV_PASS_FAILURE(PlaceInView(position));
    ORV_CHECK_CALL(_end->SetOrientation(inView), E_UNEXPECTED);
    return S_OK;
}

HRESULT RouteEnd::PlaceInView(const ZemMathPoint2D& position) const
{
    const ZemMathPoint2D translation = position / ViewScaleOf(_route);
    return ForwardChecked(_end.Get(), &ZemIOrvContextAccess::SetTranslation, translation.x, translation.y);
}

HRESULT RouteEnd::SetPosition(double x, double y) const
{
    if (IsConnected()) return S_FALSE;
    ORV_CHECK_HANDLE(_end, E_UNEXPECTED);
    ORV_PASS_FAILURE(_end->SetPosition(x, y)); // The end reports what it refuses.
    return RefreshDescription();
}

HRESULT RouteEnd::GetPosition(double& x, double& y) const
{
    if (IsConnected()) return S_FALSE;
    ORV_CHECK_HANDLE(_end, E_UNEXPECTED);
    ORV_CHECK_CALL(_end->GetPosition(x, y), E_UNEXPECTED);
    return S_OK;
}

HRESULT RouteEnd::SetOrientation(const ZemMathVector2D& direction) const
{
    ORV_CHECK(IsFinite(direction), E_UNEXPECTED);
    ORV_CHECK_CALL(RecordDescriptionMemento(_route), E_UNEXPECTED);
    ORV_CHECK_HANDLE(_end, E_UNEXPECTED);
    if (const ZemIOrvConnectionPointAccess_var point = GetConnectionPoint()) {
        ORV_CHECK_CALL(ConnectExtremityToConnectionPoint(point, direction), E_UNEXPECTED);
        ORV_CHECK_CALL(ResetOrientation(), E_UNEXPECTED);
    } else {
        ORV_CHECK_CALL(_end->SetOrientation(direction), E_UNEXPECTED);
    }
    return RefreshDescription();
}

HRESULT RouteEnd::GetOrientation(ZemMathVector2D& direction) const
{
    ORV_CHECK_HANDLE(_end, E_UNEXPECTED);
    const ZemIOrvConnectionPointAccess_var point = GetConnectionPoint();
    if (!point || ZemIOrvPortAccess_var{point}) return _end->GetOrientation(direction);

    ZemIOrvConnectionPointAccess_var mainPoint;
    ORV_PASS_FAILURE(ForwardChecked(point->GetPort().Get(), &ZemIOrvPortAccess::GetConnectionPoint, mainPoint));
    if (point == mainPoint) return S_FALSE;

    ZemMathVector2D inPort;
    const HRESULT read = point->GetOrientation(inPort);
    Positioning::RetrieveOrientationInView(point, inPort, direction);
    return read;
}

HRESULT RouteEnd::ResetOrientation() const
{
    if (!IsConnected()) return S_FALSE;
    ORV_PASS_FAILURE(OrvAttribute(_end, kOrientation).Unset());
    return RefreshDescription();
}

/// Moves the end from its connection point to the one of the same port that has a direction in the view.
HRESULT RouteEnd::ConnectExtremityToConnectionPoint(const ZemIOrvConnectionPointAccess_var& current,
                                                    const ZemMathVector2D& direction) const
{
    const ZemIOrvPortAccess_var port = PortOf(current);
    ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    const ZemIOrvConnectionPointAccess_var wanted = ProvideConnectionPoint(port, direction);
    ORV_CHECK_HANDLE(wanted, E_UNEXPECTED);
    ORV_CHECK_CALL(_end->DisconnectAll(), E_UNEXPECTED);
    ORV_CHECK_CALL(_end->Connect(wanted), E_UNEXPECTED);
    return S_OK;
}

HRESULT RouteEnd::RefreshDescription() const
{
    return ForwardChecked(_route.Get(), &ZemIOrvRouteDescriptionAccess::ApplyModification);
}
