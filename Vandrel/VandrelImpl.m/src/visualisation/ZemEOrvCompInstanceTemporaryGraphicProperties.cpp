/*
 * Passes each request on to the main representation of the component, which is looked up anew at
 * every call. No state is kept here, so a change of main representation takes effect with the next
 * request.
 */
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvTemporaryGraphicProperties.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The temporary graphic properties of a component are those of its main representation.
class ZemEOrvCompInstanceTemporaryGraphicProperties final : public ZemIOrvTemporaryGraphicProperties {
    using Properties = ZemIOrvTemporaryGraphicProperties;

public:
    HRESULT SetColor(int red, int green, int blue, int alpha) override
    {
        return Forward(Main().Get(), &Properties::SetColor, red, green, blue, alpha);
    }
    HRESULT SetThickness(unsigned thickness) override
    {
        return Forward(Main().Get(), &Properties::SetThickness, thickness);
    }
    HRESULT SetLineType(unsigned lineType) override
    {
        return Forward(Main().Get(), &Properties::SetLineType, lineType);
    }
    HRESULT GetGraphicAttributes(ZemGraphicAttributeSet& attributes) override
    {
        return Forward(Main().Get(), &Properties::GetGraphicAttributes, attributes);
    }
    // Without a main representation to ask, the answer is false.
    bool IsActivated() override { return ForwardOr(false, Main().Get(), &Properties::IsActivated); }
    HRESULT SetActivated(bool isActivated) override
    {
        return Forward(Main().Get(), &Properties::SetActivated, isActivated);
    }

private:
    // Null when the component gives no representation set. The callers do not test for it but hand
    // the result straight to the forwarding helpers, which decide what a missing target returns.
    ZemBaseUnknown_var Main() const
    {
        const ZemIOrvRepresentationSetAccess_var representations = this;
        return representations ? representations->GetRepresentation() : nullptr;
    }
};

ZEM_REGISTER_BOA(ZemEOrvCompInstanceTemporaryGraphicProperties, ZemIOrvTemporaryGraphicProperties, DataExtension,
                 "OrvCompInstance");
