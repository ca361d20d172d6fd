/*
 * Offers a port's data to callers, mostly by forwarding to ZemIOrvPortAccess on the same object.
 * What it adds is the conversion between the port's frame and the view, the update of routes after
 * a turn, and the move that brings two ports together before they are connected. Directions and
 * positions named "InView" pass through the port's matrix or its inverse; the others go through in
 * the port data's own terms.
 */
#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvSymbol.h"
#include "ZemOrvSymbolServices.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemRegistration.h"
#include "moving/SingleMove.h"
#include "placement/BoxCorners.h"
#include "placement/ZemOrvComponentAccessAdapter.h"
#include "ports/Connections.h"
#include "ports/Neighbours.h"
#include "support/Forwarding.h"

namespace {

/// The map from a port's own frame to its view, through every group and symbol that holds it.
HRESULT GetFrameInView(const ZemIOrvPort_var& port, ZemMathTransformation2D& frame)
{
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(port, frame), E_UNEXPECTED);
    return S_OK;
}

/// The origin of a port in the view.
HRESULT GetOriginInView(const ZemIOrvPort_var& port, ZemMathPoint2D& origin)
{
    ZemMathTransformation2D frame;
    ORV_PASS_FAILURE(GetFrameInView(port, frame));
    // The origin of the frame is the port's own (0, 0) as seen in the view.
    origin = frame.GetOrigin();
    return S_OK;
}

/// Moves the symbol of the port `mobile` until that port lies on `fixed`. E_FAIL when the symbol of `fixed` would have
/// to move along.
HRESULT BringTogether(const ZemIOrvPort_var& fixed, const ZemIOrvPort_var& mobile)
{
    const ZemIOrvSymbol_var symbol = mobile->GetOwner();
    // A mobile port whose owner is no symbol has nothing to move; this counts as success, and
    // Connect goes on to join the ports where they are.
    if (!symbol) return S_OK;
    // The list starts with the owner of `fixed`, so the walk from the mobile symbol fails if it
    // reaches that owner by a way other than through `fixed`. Moving the symbol would then drag
    // the target along, and the ports could never meet.
    ZemListValZemBaseUnknown_var linked{fixed->GetOwner()};
    if (FAILED(ZemOrvSymbolServices::RetrieveConnectedComponents(symbol, fixed, linked))) return E_FAIL;

    // The ports meet in the view, while the symbol takes its position in the frame of its group, or of the view,
    // which multiplies positions by its scale.
    ZemMathPoint2D target, start, symbolPosition;
    ZemMathTransformation2D parentInView;
    // Everything is read before the symbol moves, as moving it changes the start point too.
    ORV_PASS_FAILURE(GetOriginInView(fixed, target));
    ORV_PASS_FAILURE(GetOriginInView(mobile, start));
    ORV_PASS_FAILURE(ZemOrvComponentAccessAdapter::RetrieveParentFrameInView(symbol, parentInView));
    ORV_CHECK_CALL(symbol->GetPosition(symbolPosition), E_UNEXPECTED);
    // The gap between the ports is measured in the view and then taken back into the parent's
    // frame. With a parent that scales by 2, a target at (30, 10) and a start at (10, 10), the gap
    // is (20, 0) and the shift (10, 0).
    const ZemMathVector2D shift = parentInView.Inverse() * (target - start);
    // SetPosition takes an absolute position, so the shift is added to the present one.
    ORV_CHECK_CALL(symbol->SetPosition(symbolPosition + shift), E_UNEXPECTED);
    return S_OK;
}

} // namespace

/// The facade of a port or a route end.
class ZemEOrvPort final : public ZemIOrvPort {
    using Access = ZemIOrvPortAccess;

public:
    bool IsReference() override { return false; }
    ZemBaseUnknown_var GetOwner() override { return ForwardOr({}, this, &Access::GetOwner); }

    HRESULT SetOrientationInView(const ZemMathVector2D& direction) override
    {
        ZemMathTransformation2D frame;
        ORV_PASS_FAILURE(GetFrameInView(this, frame));
        // The inverse matrix brings the view direction into the port's frame. For a port turned by
        // 90 degrees counterclockwise, (0, 1) in the view becomes (1, 0) in the port.
        const ZemMathVector2D inPort = frame.Inverse() * direction;
        // A scale in the frame changes the length of the vector, so it is normalized before it is
        // stored.
        ORV_PASS_FAILURE(ForwardChecked(this, &Access::SetOrientation, inPort.Normalized()));
        const ZemIOrvSymbol_var symbol = GetOwner();
        // Routes are recomputed only when the port belongs to a symbol that is no reference; for a
        // port without a symbol or on a reference, they are just refreshed.
        if (symbol && !symbol->IsReference()) return RecomputeRoutesAt(this);
        RefreshRoutesAt(this);
        return S_OK;
    }

    HRESULT GetOrientationInView(ZemMathVector2D& direction) override
    {
        ZemMathVector2D inPort;
        ZemMathTransformation2D frame;
        ORV_PASS_FAILURE(ForwardChecked(this, &Access::GetOrientation, inPort));
        ORV_PASS_FAILURE(GetFrameInView(this, frame));
        // The direction is normalized after the conversion, since the frame may scale it.
        direction = (frame * inPort).Normalized();
        return S_OK;
    }

    HRESULT GetPositionInView(ZemMathPoint2D& position) override
    {
        ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrievePositionInView(this, position), E_UNEXPECTED);
        return S_OK;
    }

    HRESULT SetConnectionPointPositionInView(ZemMathPoint2D& position) override
    {
        ZemMathTransformation2D toView;
        ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(this, toView), E_UNEXPECTED);
        // `position` is read and written: it comes in as a view position and goes back in the
        // port's frame, even when the store below fails. For an unturned, unscaled port at (10,
        // 5), a given (12, 5) comes back as (2, 0). A caller that still needs the view position
        // must keep a copy.
        position = toView.Inverse() * position;
        return ForwardChecked(this, &Access::SetConnectionPointPosition, position);
    }

    HRESULT GetPosition(ZemMathPoint2D& position) override
    {
        // The port data takes x and y apart, so the point is passed as its two coordinates.
        return ForwardChecked(this, &Access::GetPosition, position.x, position.y);
    }
    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        return ForwardChecked(this, &Access::SetPosition, position.x, position.y);
    }
    HRESULT GetWidth(double& width) override { return ForwardChecked(this, &Access::GetWidth, width); }
    HRESULT SetWidth(double width) override { return ForwardChecked(this, &Access::SetWidth, width); }
    HRESULT GetHeight(double& height) override { return ForwardChecked(this, &Access::GetHeight, height); }
    HRESULT SetHeight(double height) override { return ForwardChecked(this, &Access::SetHeight, height); }
    HRESULT GetAngle(double& degrees) override { return ForwardChecked(this, &Access::GetAngle, degrees); }
    HRESULT SetAngle(double degrees) override { return ForwardChecked(this, &Access::SetAngle, degrees); }
    HRESULT Flip() override { return ForwardChecked(this, &Access::Flip); }
    HRESULT IsFlipped(bool& isFlipped) override { return ForwardChecked(this, &Access::IsFlipped, isFlipped); }
    HRESULT SetScale(double factor) override { return ForwardChecked(this, &Access::SetScale, factor); }
    HRESULT GetScale(double& scale) override { return ForwardChecked(this, &Access::GetScale, scale); }
    HRESULT FixOnInstance() override { return ForwardChecked(this, &Access::FixOnInstance); }
    HRESULT UnfixOnInstance() override { return ForwardChecked(this, &Access::UnfixOnInstance); }
    // The answer is a plain int and not an HRESULT, so it is passed on without the check used for
    // the other calls; IsConnected does the same.
    int IsFixedOnInstance() override { return Forward(this, &Access::IsFixedOnInstance); }

    HRESULT SetVisuType(int type) override { return ForwardChecked(this, &Access::SetVisuType, type); }
    HRESULT GetVisuType(int& type) override
    {
        const ZemIOrvPortAccess_var access = this;
        ORV_CHECK_HANDLE(access, E_UNEXPECTED);
        // The port data returns the type directly and has no result code to report a failure, so
        // the handle is checked here first.
        type = access->GetVisuType();
        return S_OK;
    }

    HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) override { return Forward(this, &Access::GetTexts, texts); }
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        int type = 0;
        ORV_PASS_FAILURE(GetVisuType(type));
        // Geometries are given only while the port is displayed by them; for any other type the
        // list stays untouched and S_FALSE says so.
        return type == OrvPortGeometries ? Forward(this, &Access::GetGeometries, geometries) : S_FALSE;
    }

    void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax) override
    {
        const ZemIOrvBoundingBoxAccess_var box = this;
        // Without a bounding box, the four limits keep the values that the caller put in them.
        ORV_CHECK_HANDLE(box);
        const BoxCorners corners = CornersOf(*box);
        WriteLimits({corners.front(), corners.back()}, xMin, xMax, yMin, yMax);
    }

    HRESULT Connect(const ZemIOrvPort_var& other) override
    {
        ORV_CHECK_HANDLE(ZemIOrvPortAccess_var{other}, E_UNEXPECTED);
        // The move comes first: if the ports cannot be brought together, no connection is recorded
        // between ports that lie apart. It is `other` whose symbol moves, while this port stays in
        // place.
        ORV_PASS_FAILURE(BringTogether(this, other));
        return ForwardChecked(this, &Access::Connect, other);
    }
    HRESULT DisconnectAll() override { return ForwardChecked(this, &Access::DisconnectAll); }
    int IsConnected() override { return Forward(this, &Access::IsConnected); }

    // Appends the ports at the far side of the connections, route ends included. Unlike
    // CollectLinkedPorts, it passes over a component whose port cannot be found and still returns
    // S_OK.
    HRESULT GetConnectedPorts(ZemListValZemBaseUnknown_var& ports) override
    {
        ZemListValZemBaseUnknown_var components;
        ORV_PASS_FAILURE(ForwardChecked(this, &Access::GetConnectedComponents, components));
        for (const ZemBaseUnknown_var& component : components)
            if (const ZemIOrvPortAccess_var port = PortBehind(component)) ports.Append(port);
        return S_OK;
    }

    HRESULT GetConnectedRoutes(ZemListValZemBaseUnknown_var& routes) override
    {
        const ZemIOrvConnectionPointManager_var manager = this;
        // A port with a connection point manager leaves the collection to it; one without is
        // searched directly.
        return manager ? manager->GetConnectedRoutes(routes) : CollectRoutes(this, routes);
    }
};

ZEM_REGISTER_BOA(ZemEOrvPort, ZemIOrvPort, CodeExtension, "OrvPortInstance");
