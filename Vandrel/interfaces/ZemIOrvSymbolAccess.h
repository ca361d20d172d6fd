#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemTie.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolAccess);

/// The data of a symbol instance. Positions are in its parent's frame, and angles in degrees.
///
/// Whatever changes its placement takes its routes and connected symbols along. Failures are E_UNEXPECTED.
class VANDREL_EXPORT ZemIOrvSymbolAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolAccess);

public:
    /// In the order in which they were added.
    virtual ZemListValZemBaseUnknown_var GetPorts() = 0;
    virtual HRESULT AddPort(const ZemBaseUnknown_var& port) = 0;
    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;

    /// S_FALSE when the symbol is there already.
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;

    /// The size of a graph node, or else that of the scaled box, which the setters leave alone.
    virtual HRESULT GetWidth(double& width) = 0;
    virtual HRESULT SetWidth(double width) = 0;
    virtual HRESULT GetHeight(double& height) = 0;
    virtual HRESULT SetHeight(double height) = 0;
    virtual HRESULT GetAngle(double& degrees) = 0;

    /// Turns the symbol to that angle, not by it.
    virtual HRESULT SetAngle(double degrees) = 0;
    virtual HRESULT GetTransformation(ZemMathTransformation2D& placement) = 0;

    /// Replaces the whole placement.
    virtual HRESULT Transform(const ZemMathTransformation2D& placement) = 0;

    /// Mirrors the symbol across its own X axis.
    virtual HRESULT Flip() = 0;
    virtual HRESULT GetFlip(bool& isFlipped) = 0;

    /// Multiplies the scale by a positive factor.
    virtual HRESULT SetScale(double factor) = 0;

    /// The scale of the Y axis.
    virtual HRESULT GetScale(double& scale) = 0;

    /// These three append the contents of the main representation.
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) = 0;
    virtual HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) = 0;
    virtual HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) = 0;

    /// The corners of the symbol's own box, mapped into its parent's frame.
    virtual void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                ZemMathPoint2D& upperRight) = 0;

    /// With 1, what lies between the stretch boundaries follows a stretch in proportion.
    virtual HRESULT SetStretchableAreaBehavior(int behavior) = 0;
    virtual int GetStretchableAreaBehavior() = 0;
    virtual ZemUnicodeString GetLegendCategory() = 0;
    virtual HRESULT SetLegendCategory(const ZemUnicodeString& category) = 0;

    /// Appends the symbols that are joined to this one port to port, once per connection.
    virtual HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var& symbols) = 0;
};

template <class Extension>
class ZemIOrvSymbolAccessTie final : public ZemTie<ZemIOrvSymbolAccess, Extension> {
    ZemListValZemBaseUnknown_var GetPorts() override { return this->Target().GetPorts(); }
    HRESULT AddPort(const ZemBaseUnknown_var& port) override { return this->Target().AddPort(port); }
    HRESULT GetPosition(ZemMathPoint2D& position) override { return this->Target().GetPosition(position); }
    HRESULT SetPosition(const ZemMathPoint2D& position) override { return this->Target().SetPosition(position); }
    HRESULT GetWidth(double& width) override { return this->Target().GetWidth(width); }
    HRESULT SetWidth(double width) override { return this->Target().SetWidth(width); }
    HRESULT GetHeight(double& height) override { return this->Target().GetHeight(height); }
    HRESULT SetHeight(double height) override { return this->Target().SetHeight(height); }
    HRESULT GetAngle(double& degrees) override { return this->Target().GetAngle(degrees); }
    HRESULT SetAngle(double degrees) override { return this->Target().SetAngle(degrees); }
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return this->Target().GetTransformation(placement);
    }
    HRESULT Transform(const ZemMathTransformation2D& placement) override { return this->Target().Transform(placement); }
    HRESULT Flip() override { return this->Target().Flip(); }
    HRESULT GetFlip(bool& isFlipped) override { return this->Target().GetFlip(isFlipped); }
    HRESULT SetScale(double factor) override { return this->Target().SetScale(factor); }
    HRESULT GetScale(double& scale) override { return this->Target().GetScale(scale); }
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        return this->Target().GetGeometries(geometries);
    }
    HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) override { return this->Target().GetTexts(texts); }
    HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) override
    {
        return this->Target().GetPictures(pictures);
    }
    void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                        ZemMathPoint2D& upperRight) override
    {
        this->Target().GetBoundingBox(lowerLeft, lowerRight, upperLeft, upperRight);
    }
    HRESULT SetStretchableAreaBehavior(int behavior) override
    {
        return this->Target().SetStretchableAreaBehavior(behavior);
    }
    int GetStretchableAreaBehavior() override { return this->Target().GetStretchableAreaBehavior(); }
    ZemUnicodeString GetLegendCategory() override { return this->Target().GetLegendCategory(); }
    HRESULT SetLegendCategory(const ZemUnicodeString& category) override
    {
        return this->Target().SetLegendCategory(category);
    }
    HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var& symbols) override
    {
        return this->Target().GetConnectedSymbols(symbols);
    }
};
