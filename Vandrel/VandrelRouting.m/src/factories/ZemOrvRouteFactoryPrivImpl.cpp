#include "ZemIOrvConnectionPointAccess.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvExtremityFactory.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteFactoryPriv.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "factories/StartUpFactory.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

HRESULT AddRouteToSet(const ZemIOrvSymbolSet_var& parent, const ZemIOrvRoute_var& route)
{
    ORV_CHECK_HANDLE(parent && route, E_UNEXPECTED);
    ORV_CHECK_CALL(parent->AddRoute(route), E_UNEXPECTED);
    return S_OK;
}

HRESULT MakeWayPointRoute(const ZemIOrvRouteAccess_var& route)
{
    return ForwardChecked(route.Get(), &ZemIOrvRouteDescription::SetVisuMode, OrvVisuMode::WayPoints);
}

HRESULT PlaceEnd(const ZemBaseUnknown_var& end, const ZemMathPoint2D& position)
{
    return ForwardChecked(end.Get(), &ZemIOrvContextAccess::SetTranslation, position.x, position.y);
}

/// Whether a connection point, or the main one of a port, is still in its document. A point that is gone takes no
/// link, and a refused connection leaves the route made with what its other end was given, so this is asked first.
bool IsLivingConnectionPoint(const ZemBaseUnknown_var& end)
{
    const ZemISpecObject_var feature = end;
    if (!feature || feature->IsDeleted()) return false;
    const ZemIOrvPortAccess_var port = end;
    if (!port) return true;
    ZemIOrvConnectionPointAccess_var point;
    if (FAILED(port->GetConnectionPoint(point))) return false;
    const ZemISpecObject_var mainPoint = point;
    return mainPoint && !mainPoint->IsDeleted();
}

HRESULT ConnectExtremities(const ZemIOrvRouteAccess_var& route, const ZemBaseUnknown_var& pointA,
                           const ZemBaseUnknown_var& pointB)
{
    ORV_CHECK_CALL(route->ConnectExtremityA(pointA), E_UNEXPECTED);
    ORV_CHECK_CALL(route->ConnectExtremityB(pointB), E_UNEXPECTED);
    return MakeWayPointRoute(route);
}

/// Gives a route whose ends are in place its gap settings and its look, and announces it.
ZemIOrvRoute_var Finish(const ZemBaseUnknown_var& parent, const ZemIOrvRouteAccess_var& route)
{
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::InitializeGapManager(parent), {});
    route->SetGapManager(parent);
    ORV_CHECK_CALL(ZemOrvSymbolServices::InitializeGraphicProperties(route), {});
    ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatch(route, parent), {});
    return route;
}

} // namespace

/// Makes routes from the start-up that the host names.
class ZemOrvRouteFactoryPrivImpl final : public StartUpFactory {
public:
    ZemIOrvRoute_var CreateRoute(const ZemBaseUnknown_var& parent, const ZemMathPoint2D& start,
                                 const ZemMathVector2D& startDirection, const ZemMathPoint2D& end,
                                 const ZemMathVector2D& endDirection) const
    {
        const ZemMathTransformation2D frame = FrameOfMembersInView(parent);
        ORV_CHECK(FitsInView(frame, start) && IsFinite(startDirection) && FitsInView(frame, end) &&
                      IsFinite(endDirection),
                  {});
        const ZemIOrvRouteAccess_var route = CreateUnplacedRoute(parent);
        ORV_CHECK_HANDLE(route, {});
        ORV_CHECK_CALL(MakeWayPointRoute(route), {});
        ORV_CHECK_CALL(PlaceEnd(route->GetExtremityA(), start), {});
        ORV_CHECK_CALL(route->SetExtremityAOrientation(startDirection), {});
        ORV_CHECK_CALL(PlaceEnd(route->GetExtremityB(), end), {});
        ORV_CHECK_CALL(route->SetExtremityBOrientation(endDirection), {});
        return Finish(parent, route);
    }

    ZemIOrvRoute_var CreateRouteBetweenConnectionPoints(const ZemBaseUnknown_var& parent,
                                                        const ZemBaseUnknown_var& pointA,
                                                        const ZemBaseUnknown_var& pointB) const
    {
        ORV_CHECK_POINTER(pointA && pointB, {});
        ORV_CHECK_HANDLE(ZemIOrvConnectionPointAccess_var{pointA} && ZemIOrvConnectionPointAccess_var{pointB}, {});
        ORV_CHECK(IsLivingConnectionPoint(pointA) && IsLivingConnectionPoint(pointB), {});
        const ZemIOrvRouteAccess_var route = CreateUnplacedRoute(parent);
        ORV_CHECK_HANDLE(route, {});
        ORV_CHECK_CALL(ConnectExtremities(route, pointA, pointB), {});
        return Finish(parent, route);
    }

private:
    /// A new route of the parent, with two ends that are not placed yet. The parent is a feature that holds routes:
    /// a bare container could take the route but never hold it as a member, and anything else would leave it without
    /// a father in the document. It has gap settings or makes them, which a finished route takes: a group has none,
    /// and neither does the view object of a view that has none yet.
    ZemIOrvRouteAccess_var CreateUnplacedRoute(const ZemBaseUnknown_var& parent) const
    {
        ORV_CHECK_HANDLE(ZemISpecObject_var{parent} && ZemIOrvSymbolSet_var{parent}, {});
        ORV_CHECK(HasOrMakesGapSettings(parent), {});
        const ZemISpecObject_var route = InstantiateStartUp(parent);
        if (!route) return {};
        ZemTamModelerUndoRedoServices::DispatchTamCreationEvent(route);
        ORV_CHECK_CALL(AddRouteToSet(parent, route), {});
        ForwardOr({}, route.Get(), &ZemIOrvExtremityFactory::CreateExtremities);
        return route;
    }
};

ZEM_REGISTER_CREATABLE(ZemOrvRouteFactoryPrivImpl, ZemIOrvRouteFactoryPriv);
