/*
 * Holds a temporary look of a representation or a route: colour, thickness and line type, together
 * with a flag that says whether it is activated. The setters write into one attribute set, which
 * GetGraphicAttributes copies out whole. The flag is independent of the look, so a caller has to
 * ask IsActivated itself.
 */
#include "ZemIOrvTemporaryGraphicProperties.h"
#include "ZemRegistration.h"

/// Keeps the values in memory, for as long as the feature is loaded.
class ZemOrvTemporaryGraphicPropertiesAdapter : public ZemIOrvTemporaryGraphicProperties {
public:
    // Until SetLineType is called, the look has a solid line.
    ZemOrvTemporaryGraphicPropertiesAdapter() { _look.SetLineType(ZemGraphicAttributeSet::kSolidLine); }

    HRESULT SetColor(int red, int green, int blue, int alpha) override
    {
        // A value above 255 is replaced by the fallback and not cut down to 255: a red of 300
        // becomes 0, while an alpha of 300 becomes 255.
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
    // Starts as false, and setting a colour, thickness or line type does not switch it on.
    bool _isActivated = false;
    ZemGraphicAttributeSet _look;
};

class ZemEOrvRepresentationTemporaryGraphicProperties final : public ZemOrvTemporaryGraphicPropertiesAdapter {};
class ZemEOrvRouteTemporaryGraphicProperties final : public ZemOrvTemporaryGraphicPropertiesAdapter {};

ZEM_REGISTER_BOA(ZemEOrvRepresentationTemporaryGraphicProperties, ZemIOrvTemporaryGraphicProperties, DataExtension,
                 "OrvRepresentation");
ZEM_REGISTER_BOA(ZemEOrvRouteTemporaryGraphicProperties, ZemIOrvTemporaryGraphicProperties, DataExtension, "OrvRoute");
