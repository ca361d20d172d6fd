/*
 * Lets an OrvSymbolReference be used through ZemIOrvSymbol. Ports and geometries are forwarded to
 * the reference's own ZemIOrvSymbolReferenceAccess, and no state is kept here. Calls about
 * placement, scale, mirror or connected symbols answer E_NOTIMPL and leave their outputs
 * untouched, so a caller has to look at the result first.
 */
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// A reference seen as a symbol: it has ports and shapes, but neither a placement nor a size.
class ZemSymbolReferenceExtIOrvSymbol final : public ZemBaseUnknown {
    using Access = ZemIOrvSymbolReferenceAccess;

public:
    bool IsReference() { return true; }
    ZemListValZemBaseUnknown_var GetPorts() { return ForwardOr({}, this, &Access::GetPorts); }
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries)
    {
        return Forward(this, &Access::GetGeometries, geometries);
    }

    // Leaves the corners as they were passed and reports nothing, while GetBoundingBoxLimits
    // leaves its values too but reports a refusal.
    void GetBoundingBox(ZemMathPoint2D&, ZemMathPoint2D&, ZemMathPoint2D&, ZemMathPoint2D&) {}
    void GetBoundingBoxLimits(double&, double&, double&, double&)
    {
        ORV_REPORT_REFUSAL("Symbol reference doesn't have a boundingBox");
    }

    // Succeeds with 0 where SetWidth answers E_NOTIMPL, so code that only reads sizes can go on
    // with a reference.
    HRESULT GetWidth(double& width)
    {
        width = 0;
        return S_OK;
    }
    HRESULT GetHeight(double& height) { return GetWidth(height); }

    HRESULT GetPosition(ZemMathPoint2D&) { return E_NOTIMPL; }
    HRESULT SetPosition(const ZemMathPoint2D&) { return E_NOTIMPL; }
    HRESULT SetWidth(double) { return E_NOTIMPL; }
    HRESULT SetHeight(double) { return E_NOTIMPL; }
    HRESULT GetAngle(double&) { return E_NOTIMPL; }
    HRESULT SetAngle(double) { return E_NOTIMPL; }
    HRESULT Flip() { return E_NOTIMPL; }
    HRESULT GetFlip(bool&) { return E_NOTIMPL; }
    HRESULT SetScale(double) { return E_NOTIMPL; }
    HRESULT GetScale(double&) { return E_NOTIMPL; }
    HRESULT GetTransformation(ZemMathTransformation2D&) { return E_NOTIMPL; }
    HRESULT Transform(const ZemMathTransformation2D&) { return E_NOTIMPL; }
    HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var&) { return E_NOTIMPL; }
};

ZEM_REGISTER_TIE(ZemSymbolReferenceExtIOrvSymbol, ZemIOrvSymbol, CodeExtension, "OrvSymbolReference");
