#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvTemporaryGraphicProperties.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

using Properties = ZemIOrvTemporaryGraphicProperties;

/// Keeps the values in memory, for as long as the feature is loaded.
class ZemOrvTemporaryGraphicPropertiesAdapter : public Properties {
public:
    ZemOrvTemporaryGraphicPropertiesAdapter() { _look.SetLineType(ZemGraphicAttributeSet::kSolidLine); }

    HRESULT SetColor(int red, int green, int blue, int alpha) override
    {
        const auto byteOr = [](int value, int fallback) {
            return static_cast<unsigned>(value <= 255 ? value : fallback);
        };
        _look.color =
            ZemGraphicAttributeSet::PackColor(byteOr(red, 0), byteOr(green, 0), byteOr(blue, 0), byteOr(alpha, 255));
        return S_OK;
    }

    HRESULT SetThickness(unsigned thickness) override
    {
        _look.SetThickness(thickness);
        return S_OK;
    }

    HRESULT SetLineType(unsigned lineType) override
    {
        _look.SetLineType(lineType);
        return S_OK;
    }

    HRESULT GetGraphicAttributes(ZemGraphicAttributeSet& attributes) override
    {
        attributes = _look;
        return S_OK;
    }

    bool IsActivated() override { return _isActivated; }

    HRESULT SetActivated(bool isActivated) override
    {
        _isActivated = isActivated;
        return S_OK;
    }

private:
    bool _isActivated = false;
    ZemGraphicAttributeSet _look;
};

class ZemEOrvRepresentationTemporaryGraphicProperties final : public ZemOrvTemporaryGraphicPropertiesAdapter {};
class ZemEOrvRouteTemporaryGraphicProperties final : public ZemOrvTemporaryGraphicPropertiesAdapter {};

/// Those of a component are those of its main representation.
class ZemEOrvCompInstanceTemporaryGraphicProperties final : public Properties {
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
    bool IsActivated() override { return ForwardOr(false, Main().Get(), &Properties::IsActivated); }
    HRESULT SetActivated(bool isActivated) override
    {
        return Forward(Main().Get(), &Properties::SetActivated, isActivated);
    }

private:
    ZemBaseUnknown_var Main() const
    {
        const ZemIOrvRepresentationSetAccess_var representations = this;
        return representations ? representations->GetRepresentation() : nullptr;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRepresentationTemporaryGraphicProperties, ZemIOrvTemporaryGraphicProperties, DataExtension,
                 "OrvRepresentation");
ZEM_REGISTER_BOA(ZemEOrvRouteTemporaryGraphicProperties, ZemIOrvTemporaryGraphicProperties, DataExtension, "OrvRoute");
ZEM_REGISTER_BOA(ZemEOrvCompInstanceTemporaryGraphicProperties, ZemIOrvTemporaryGraphicProperties, DataExtension,
                 "OrvCompInstance");
