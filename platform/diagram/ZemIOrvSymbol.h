#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbol);

/// A symbol: an instance, a reference or a symbol on a route. The last two refuse what makes no sense for them with
/// E_NOTIMPL. Positions are in the frame of the symbol's parent, and angles in degrees.
class ZEM_EXPORT ZemIOrvSymbol : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbol);

public:
    virtual ZemListValZemBaseUnknown_var GetPorts() = 0;

    /// The corners of the symbol's own box, mapped into its parent's frame.
    virtual void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                ZemMathPoint2D& upperRight) = 0;

    /// The coordinates of the first and the last corner, which a turn or a mirror leaves unordered; the true extremes
    /// while the environment variable ZEM_MinMaxBoundingBox is defined.
    virtual void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax) = 0;

    /// Appends the shapes of the main representation.
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) = 0;
    virtual bool IsReference() = 0;
    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;

    /// Routes and connected symbols follow this and every other change of the placement.
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;

    /// The size of a graph node, or else that of the scaled box, which the setters leave alone.
    virtual HRESULT GetWidth(double& width) = 0;
    virtual HRESULT SetWidth(double width) = 0;
    virtual HRESULT GetHeight(double& height) = 0;
    virtual HRESULT SetHeight(double height) = 0;
    virtual HRESULT GetAngle(double& degrees) = 0;

    /// Turns the symbol to that angle, not by it.
    virtual HRESULT SetAngle(double degrees) = 0;

    /// Mirrors the symbol across its own X axis.
    virtual HRESULT Flip() = 0;
    virtual HRESULT GetFlip(bool& isFlipped) = 0;

    /// Multiplies the scale of an instance by a positive factor.
    virtual HRESULT SetScale(double factor) = 0;
    virtual HRESULT GetScale(double& scale) = 0;
    virtual HRESULT GetTransformation(ZemMathTransformation2D& placement) = 0;

    /// Replaces the whole placement.
    virtual HRESULT Transform(const ZemMathTransformation2D& placement) = 0;

    /// Appends the symbols that are joined to this one port to port, once per connection.
    virtual HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var& symbols) = 0;
};

template <class Extension>
class ZemIOrvSymbolTie final : public ZemTie<ZemIOrvSymbol, Extension> {
    ZemListValZemBaseUnknown_var GetPorts() override { return this->Target().GetPorts(); }
    void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                        ZemMathPoint2D& upperRight) override
    {
        this->Target().GetBoundingBox(lowerLeft, lowerRight, upperLeft, upperRight);
    }
    void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax) override
    {
        this->Target().GetBoundingBoxLimits(xMin, xMax, yMin, yMax);
    }
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        return this->Target().GetGeometries(geometries);
    }
    bool IsReference() override { return this->Target().IsReference(); }
    HRESULT GetPosition(ZemMathPoint2D& position) override { return this->Target().GetPosition(position); }
    HRESULT SetPosition(const ZemMathPoint2D& position) override { return this->Target().SetPosition(position); }
    HRESULT GetWidth(double& width) override { return this->Target().GetWidth(width); }
    HRESULT SetWidth(double width) override { return this->Target().SetWidth(width); }
    HRESULT GetHeight(double& height) override { return this->Target().GetHeight(height); }
    HRESULT SetHeight(double height) override { return this->Target().SetHeight(height); }
    HRESULT GetAngle(double& degrees) override { return this->Target().GetAngle(degrees); }
    HRESULT SetAngle(double degrees) override { return this->Target().SetAngle(degrees); }
    HRESULT Flip() override { return this->Target().Flip(); }
    HRESULT GetFlip(bool& isFlipped) override { return this->Target().GetFlip(isFlipped); }
    HRESULT SetScale(double factor) override { return this->Target().SetScale(factor); }
    HRESULT GetScale(double& scale) override { return this->Target().GetScale(scale); }
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return this->Target().GetTransformation(placement);
    }
    HRESULT Transform(const ZemMathTransformation2D& placement) override { return this->Target().Transform(placement); }
    HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var& symbols) override
    {
        return this->Target().GetConnectedSymbols(symbols);
    }
};
