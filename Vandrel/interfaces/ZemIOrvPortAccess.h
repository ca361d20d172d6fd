#pragma once

#include "ZemIOrvConnectionPointAccess.h"
#include "ZemMathTransformation2D.h"
#include "ZemTie.h"

/// The data version from which a port owns connection points.
inline constexpr int kConnectionPointVersion = 20;

ZEM_DECLARE_HANDLE(ZemIOrvPortAccess);

/// The stored data of a port or a route end. Operations answer E_UNEXPECTED after a failed check.
///
/// From `kConnectionPointVersion` on, a port's direction, connection point position and connections are those of its
/// connection points, the first of which is the main one. An older port, like every route end, is its own connection
/// point.
class VANDREL_EXPORT ZemIOrvPortAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPortAccess);

public:
    /// The port's origin, in the frame of its owner. What is connected follows; a port fixed on an instance stays.
    virtual HRESULT SetPosition(const double& x, const double& y) = 0;
    virtual HRESULT GetPosition(double& x, double& y) = 0;

    /// The symbol, symbol reference or route that holds the port.
    virtual ZemBaseUnknown_var GetOwner() = 0;

    /// In the frame of the port. Reading gives S_FALSE when an old port has no direction.
    virtual HRESULT SetOrientation(const ZemMathVector2D& direction) = 0;
    virtual HRESULT GetOrientation(ZemMathVector2D& direction) = 0;

    /// Replaces the main representation.
    virtual HRESULT SetRepresentation(const ZemBaseUnknown_var& representation) = 0;

    /// A `ZemOrvPortVisuType`.
    virtual HRESULT SetVisuType(int type) = 0;
    virtual int GetVisuType() = 0;

    virtual HRESULT GetWidth(double& width) = 0;
    virtual HRESULT SetWidth(double width) = 0;
    virtual HRESULT GetHeight(double& height) = 0;
    virtual HRESULT SetHeight(double height) = 0;
    virtual HRESULT GetAngle(double& degrees) = 0;
    virtual HRESULT SetAngle(double degrees) = 0;
    virtual HRESULT Flip() = 0;
    virtual HRESULT IsFlipped(bool& isFlipped) = 0;

    /// Multiplies the present scale by a positive factor.
    virtual HRESULT SetScale(double factor) = 0;
    virtual HRESULT GetScale(double& scale) = 0;

    /// The connection points, route ends and old ports connected here. An old port appends; a newer one replaces.
    virtual HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) = 0;

    /// Makes the main connection point and `component` (for a port, its main connection point) record each other.
    virtual HRESULT Connect(const ZemBaseUnknown_var& component) = 0;
    virtual HRESULT DisconnectAll() = 0;

    /// Breaks the connection with `component` on every connection point; S_OK also when there is none.
    virtual HRESULT Disconnect(const ZemBaseUnknown_var& component) = 0;
    virtual int IsConnected() = 0;

    /// The placement of the port in its owner.
    virtual HRESULT GetTransformation(ZemMathTransformation2D& placement) = 0;

    /// A fixed port keeps its place on every symbol instance.
    virtual HRESULT FixOnInstance() = 0;
    virtual HRESULT UnfixOnInstance() = 0;
    virtual int IsFixedOnInstance() = 0;

    /// The contents of the main representation.
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) = 0;
    virtual HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) = 0;
    virtual HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) = 0;

    /// The corners of the port's box, in the frame of its owner.
    virtual void GetBoundingBoxCorners(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                       ZemMathPoint2D& upperRight) = 0;

    /// The main connection point, in the frame of the port. What is connected follows a move.
    virtual HRESULT GetConnectionPointPosition(ZemMathPoint2D& position) = 0;
    virtual HRESULT SetConnectionPointPosition(const ZemMathPoint2D& position) = 0;

    virtual HRESULT GetVersion(int& version) = 0;
    virtual HRESULT SetVersion(const int& version) = 0;

    /// The main connection point; an old port itself.
    virtual HRESULT GetConnectionPoint(ZemIOrvConnectionPointAccess_var& point) = 0;
};

template <class Extension>
class ZemIOrvPortAccessTie final : public ZemTie<ZemIOrvPortAccess, Extension> {
    HRESULT SetPosition(const double& x, const double& y) override { return this->Target().SetPosition(x, y); }
    HRESULT GetPosition(double& x, double& y) override { return this->Target().GetPosition(x, y); }
    ZemBaseUnknown_var GetOwner() override { return this->Target().GetOwner(); }
    HRESULT SetOrientation(const ZemMathVector2D& direction) override
    {
        return this->Target().SetOrientation(direction);
    }
    HRESULT GetOrientation(ZemMathVector2D& direction) override { return this->Target().GetOrientation(direction); }
    HRESULT SetRepresentation(const ZemBaseUnknown_var& representation) override
    {
        return this->Target().SetRepresentation(representation);
    }
    HRESULT SetVisuType(int type) override { return this->Target().SetVisuType(type); }
    int GetVisuType() override { return this->Target().GetVisuType(); }
    HRESULT GetWidth(double& width) override { return this->Target().GetWidth(width); }
    HRESULT SetWidth(double width) override { return this->Target().SetWidth(width); }
    HRESULT GetHeight(double& height) override { return this->Target().GetHeight(height); }
    HRESULT SetHeight(double height) override { return this->Target().SetHeight(height); }
    HRESULT GetAngle(double& degrees) override { return this->Target().GetAngle(degrees); }
    HRESULT SetAngle(double degrees) override { return this->Target().SetAngle(degrees); }
    HRESULT Flip() override { return this->Target().Flip(); }
    HRESULT IsFlipped(bool& isFlipped) override { return this->Target().IsFlipped(isFlipped); }
    HRESULT SetScale(double factor) override { return this->Target().SetScale(factor); }
    HRESULT GetScale(double& scale) override { return this->Target().GetScale(scale); }
    HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) override
    {
        return this->Target().GetConnectedComponents(components);
    }
    HRESULT Connect(const ZemBaseUnknown_var& component) override { return this->Target().Connect(component); }
    HRESULT DisconnectAll() override { return this->Target().DisconnectAll(); }
    HRESULT Disconnect(const ZemBaseUnknown_var& component) override { return this->Target().Disconnect(component); }
    int IsConnected() override { return this->Target().IsConnected(); }
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return this->Target().GetTransformation(placement);
    }
    HRESULT FixOnInstance() override { return this->Target().FixOnInstance(); }
    HRESULT UnfixOnInstance() override { return this->Target().UnfixOnInstance(); }
    int IsFixedOnInstance() override { return this->Target().IsFixedOnInstance(); }
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override
    {
        return this->Target().GetGeometries(geometries);
    }
    HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) override { return this->Target().GetTexts(texts); }
    HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) override
    {
        return this->Target().GetPictures(pictures);
    }
    void GetBoundingBoxCorners(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                               ZemMathPoint2D& upperRight) override
    {
        this->Target().GetBoundingBoxCorners(lowerLeft, lowerRight, upperLeft, upperRight);
    }
    HRESULT GetConnectionPointPosition(ZemMathPoint2D& position) override
    {
        return this->Target().GetConnectionPointPosition(position);
    }
    HRESULT SetConnectionPointPosition(const ZemMathPoint2D& position) override
    {
        return this->Target().SetConnectionPointPosition(position);
    }
    HRESULT GetVersion(int& version) override { return this->Target().GetVersion(version); }
    HRESULT SetVersion(const int& version) override { return this->Target().SetVersion(version); }
    HRESULT GetConnectionPoint(ZemIOrvConnectionPointAccess_var& point) override
    {
        return this->Target().GetConnectionPoint(point);
    }
};
