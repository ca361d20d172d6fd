/*
 * Passes calls about a route's ends, connections and symbols to the `ZemIOrvRouteAccess` of the
 * same object, and keeps no state of its own. End features and connected ports are fetched by two
 * private helpers that take the getter for A or B as a member pointer, so both ends follow one
 * path.
 */
#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of a route's ends and symbols.
class ZemEOrvRoute final : public ZemIOrvRoute {
    using Access = ZemIOrvRouteAccess;

public:
    // A route is expected to have both end features, so a missing one is reported as well as
    // returned empty.
    ZemIOrvPort_var GetExtremityA() override { return GetEnd(&Access::GetExtremityA); }
    ZemIOrvPort_var GetExtremityB() override { return GetEnd(&Access::GetExtremityB); }

    // An end that is connected to nothing gives an empty handle, without a report from this class.
    ZemIOrvPort_var GetConnectedPortA() override { return GetPort(&Access::GetExtremityAConnectionPoint); }
    ZemIOrvPort_var GetConnectedPortB() override { return GetPort(&Access::GetExtremityBConnectionPoint); }

    HRESULT ConnectExtremityA(const ZemBaseUnknown_var& point) override
    {
        return ForwardChecked(this, &Access::ConnectExtremityA, point);
    }
    HRESULT ConnectExtremityB(const ZemBaseUnknown_var& point) override
    {
        return ForwardChecked(this, &Access::ConnectExtremityB, point);
    }

    // Disconnecting a free end counts as success: `RouteEnd::Disconnect` returns `S_OK` when it
    // finds no connection point.
    HRESULT DisconnectExtremityA() override { return ForwardChecked(this, &Access::DisconnectExtremityA); }
    HRESULT DisconnectExtremityB() override { return ForwardChecked(this, &Access::DisconnectExtremityB); }

    // A connected end takes its place from its connection, so `RouteEnd::SetPosition` moves
    // nothing and answers `S_FALSE`.
    HRESULT SetExtremityAPosition(double x, double y) override
    {
        return Forward(this, &Access::SetExtremityAPosition, x, y);
    }
    HRESULT SetExtremityBPosition(double x, double y) override
    {
        return Forward(this, &Access::SetExtremityBPosition, x, y);
    }

    // For a connected end `RouteEnd::GetPosition` answers `S_FALSE` and leaves `x` and `y`
    // unwritten. `SUCCEEDED` accepts that value, so compare with `S_OK` before using them.
    HRESULT GetExtremityAPosition(double& x, double& y) override
    {
        return Forward(this, &Access::GetExtremityAPosition, x, y);
    }
    HRESULT GetExtremityBPosition(double& x, double& y) override
    {
        return Forward(this, &Access::GetExtremityBPosition, x, y);
    }

    // On a connected end this can change the connection itself: `RouteEnd::SetOrientation` moves
    // the end to the point of the same port that has the wanted direction in the view. A direction
    // that is not finite is refused.
    HRESULT SetExtremityAOrientation(const ZemMathVector2D& direction) override
    {
        return ForwardChecked(this, &Access::SetExtremityAOrientation, direction);
    }
    HRESULT SetExtremityBOrientation(const ZemMathVector2D& direction) override
    {
        return ForwardChecked(this, &Access::SetExtremityBOrientation, direction);
    }

    // `RouteEnd::GetOrientation` answers `S_FALSE`, with `direction` unwritten, when the end sits
    // on the main connection point of its port.
    HRESULT GetExtremityAOrientation(ZemMathVector2D& direction) override
    {
        return Forward(this, &Access::GetExtremityAOrientation, direction);
    }
    HRESULT GetExtremityBOrientation(ZemMathVector2D& direction) override
    {
        return Forward(this, &Access::GetExtremityBOrientation, direction);
    }

    // There is something to reset on a connected end only; for a free one
    // `RouteEnd::ResetOrientation` answers `S_FALSE`.
    HRESULT ResetExtremityAOrientation() override { return Forward(this, &Access::ResetExtremityAOrientation); }
    HRESULT ResetExtremityBOrientation() override { return Forward(this, &Access::ResetExtremityBOrientation); }

    ZemListValZemBaseUnknown_var GetConnectedPorts() override
    {
        return ForwardOr({}, this, &Access::GetConnectedPorts);
    }
    ZemIOrvSymbolOnRoute_var GetSymbolOnRoute(OrvPositionMode mode) override
    {
        return ForwardOr({}, this, &Access::GetSymbolOnRoute, mode);
    }
    ZemListValZemBaseUnknown_var GetSymbolsOnSegment(int segment) override
    {
        return ForwardOr({}, this, &Access::GetSymbolsOnSegment, segment);
    }
    HRESULT GetSymbolsOnRoute(ZemListValZemBaseUnknown_var& symbols) override
    {
        return ForwardChecked(this, &Access::GetSymbolsOnRoute, symbols);
    }

private:
    ZemIOrvPort_var GetEnd(ZemIOrvPort_var (Access::*getEnd)()) const
    {
        const ZemIOrvPort_var end = ForwardOr({}, this, getEnd);
        ORV_CHECK_HANDLE(end, {});
        return end;
    }

    ZemIOrvPort_var GetPort(ZemBaseUnknown_var (Access::*getConnectionPoint)()) const
    {
        // The port is reached in two steps, first the connection point and then its port. The
        // result is empty if the point is missing or lacks the `ZemIOrvConnectionPoint` interface.
        const ZemIOrvConnectionPoint_var point = ForwardOr({}, this, getConnectionPoint);
        return point ? point->GetPort() : nullptr;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRoute, ZemIOrvRoute, CodeExtension, "OrvRoute");
