/*
 * Answers the general symbol interface by forwarding to the interfaces that hold the data: the
 * main representation for shapes, the on-route interface for the position, the context for
 * rotation and scale, and the access interface for the mirror. The setters of angle, mirror and
 * scale announce a modification through NotifyAfter once the write has succeeded, whereas
 * SetPosition only forwards. What does not apply to a symbol on a route ends in Refuse.
 */
#include "ZemIModelEvents.h"
#include "ZemIOrv2DShapeSet.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Forwarding.h"

/// A symbol on a route seen as a symbol. Its angle, mirror and scale are relative to its segment; it has no ports, no
/// size and no placement to set.
class ZemOrvSymbolOnRouteExtIOrvSymbol final : public ZemIOrvSymbol {
    using Access = ZemIOrvSymbolOnRouteAccess;
    using Context = ZemIOrvContextAccess;

public:
    bool IsReference() override { return false; }

    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        return ForwardChecked(MainRepresentationOf(this).Get(), &ZemIOrv2DShapeSet::GetShapes, geometries);
    }

    HRESULT GetPosition(ZemMathPoint2D& position) override
    {
        return Forward(this, &ZemIOrvSymbolOnRoute::GetPosition, position);
    }

    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        // The forwarded method takes a point that it may change, so it gets a copy; the caller
        // does not learn of an adjusted position.
        ZemMathPoint2D inOut = position;
        return Forward(this, &ZemIOrvSymbolOnRoute::SetPosition, inOut);
    }

    HRESULT GetAngle(double& degrees) override
    {
        double radians = 0;
        ORV_PASS_FAILURE(ForwardChecked(this, &Context::GetRotation, radians));
        // The remainder keeps its sign: 450 degrees read as 90, and -90 stays -90.
        degrees = std::fmod(ToDegrees(radians), 360);
        return S_OK;
    }

    HRESULT SetAngle(double degrees) override
    {
        return NotifyAfter(ForwardChecked(this, &Context::SetRotation, ToRadians(degrees)));
    }
    HRESULT GetFlip(bool& isFlipped) override { return ForwardChecked(this, &Access::GetFlip, isFlipped); }
    HRESULT Flip() override { return NotifyAfter(ForwardChecked(this, &Access::SetFlip)); }
    HRESULT GetScale(double& scale) override { return ForwardChecked(this, &Context::GetScaleY, scale); }

    HRESULT SetScale(double factor) override
    {
        // The first axis is written without an event, so that one change of scale is announced
        // once, after both axes have the new factor.
        ORV_PASS_FAILURE(ForwardChecked(this, &Context::SetScaleX, factor));
        return NotifyAfter(ForwardChecked(this, &Context::SetScaleY, factor));
    }

    ZemListValZemBaseUnknown_var GetPorts() override
    {
        // The signature has no room for an error code, so the caller sees an empty list and only
        // the report tells of the refusal.
        Refuse();
        return {};
    }

    // The arguments are left as the caller passed them, so they must not be read as results.
    void GetBoundingBox(ZemMathPoint2D&, ZemMathPoint2D&, ZemMathPoint2D&, ZemMathPoint2D&) override { Refuse(); }
    void GetBoundingBoxLimits(double&, double&, double&, double&) override { Refuse(); }
    HRESULT GetWidth(double&) override { return Refuse(); }
    HRESULT SetWidth(double) override { return Refuse(); }
    HRESULT GetHeight(double&) override { return Refuse(); }
    HRESULT SetHeight(double) override { return Refuse(); }
    HRESULT GetTransformation(ZemMathTransformation2D&) override { return Refuse(); }
    HRESULT Transform(const ZemMathTransformation2D&) override { return Refuse(); }
    HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var&) override { return Refuse(); }

private:
    static HRESULT Refuse()
    {
        ORV_REPORT_REFUSAL("Not in Symbol on route");
        return E_NOTIMPL;
    }

    // Takes the result of a change that has already been made, as the argument is evaluated before
    // the call. A failure is handed back without an event; E_UNEXPECTED from here means that the
    // change stands but could not be announced.
    HRESULT NotifyAfter(HRESULT changed)
    {
        ORV_PASS_FAILURE(changed);
        ORV_CHECK_HANDLE(ZemDispatch(ZemModify{this}), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemOrvSymbolOnRouteExtIOrvSymbol, ZemIOrvSymbol, CodeExtension, "OrvSymbolOnRoute");
