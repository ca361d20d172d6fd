/*
 * Passes calls on a symbol reference to the ZemIOrvSymbolReferenceAccess of the same object,
 * without state or logic of its own. What they read or change is settled in
 * ZemEOrvSymbolReferenceAccess, which is registered for the same type.
 */
#include "ZemIOrvSymbolReference.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of a symbol reference.
class ZemEOrvSymbolReference final : public ZemIOrvSymbolReference {
    using Access = ZemIOrvSymbolReferenceAccess;

public:
    ZemListValZemBaseUnknown_var GetPorts() override { return ForwardOr({}, this, &Access::GetPorts); }
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        return ForwardChecked(this, &Access::GetGeometries, geometries);
    }
    HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) override
    {
        return ForwardChecked(this, &Access::GetTexts, texts);
    }
    HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) override
    {
        return ForwardChecked(this, &Access::GetPictures, pictures);
    }
    HRESULT SetStretchableAreaBehavior(int behavior) override
    {
        return ForwardChecked(this, &Access::SetStretchableAreaBehavior, behavior);
    }
    // There is no HRESULT here, so a caller cannot tell the fallback of 0 from a stored behaviour
    // of 0.
    int GetStretchableAreaBehavior() override { return ForwardOr(0, this, &Access::GetStretchableAreaBehavior); }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolReference, ZemIOrvSymbolReference, CodeExtension, "OrvSymbolReference");
