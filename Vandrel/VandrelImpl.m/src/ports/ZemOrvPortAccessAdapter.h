#pragma once

#include "ZemIOrvPortAccess.h"
#include "placement/ZemOrvComponentAccessAdapter.h"

/// All of `ZemIOrvPortAccess` that ports and route ends share, which is all but `SetPosition`.
class ZemOrvPortAccessAdapter : public ZemOrvComponentAccessAdapter {
public:
    using ZemOrvComponentAccessAdapter::GetPosition;
    HRESULT GetPosition(double& x, double& y);
    ZemBaseUnknown_var GetOwner();

    HRESULT SetOrientation(const ZemMathVector2D& direction);
    HRESULT GetOrientation(ZemMathVector2D& direction);
    HRESULT GetConnectionPointPosition(ZemMathPoint2D& position);
    HRESULT SetConnectionPointPosition(const ZemMathPoint2D& position);
    HRESULT GetConnectionPoint(ZemIOrvConnectionPointAccess_var& point);

    HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components);
    HRESULT Connect(const ZemBaseUnknown_var& component);
    HRESULT Disconnect(const ZemBaseUnknown_var& component);
    HRESULT DisconnectAll();
    int IsConnected();

    HRESULT SetRepresentation(const ZemBaseUnknown_var& representation);
    HRESULT SetVisuType(int type);
    int GetVisuType();
    HRESULT FixOnInstance();
    HRESULT UnfixOnInstance();
    int IsFixedOnInstance();
    HRESULT GetVersion(int& version);
    HRESULT SetVersion(const int& version);

    HRESULT IsFlipped(bool& isFlipped) { return GetFlip(isFlipped); }
    void GetBoundingBoxCorners(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                               ZemMathPoint2D& upperRight)
    {
        GetBoundingBox(lowerLeft, lowerRight, upperLeft, upperRight);
    }

protected:
    /// Writes the position into the placement, with nothing following.
    HRESULT WritePosition(double x, double y);

private:
    /// False also when the version cannot be read.
    bool IsOwnConnectionPoint();

    /// The first connection point of a port that owns some; null, with a report, on failure.
    ZemIOrvConnectionPointAccess_var GetMainConnectionPoint();
    HRESULT WriteConnectionPointPosition(const ZemMathPoint2D& position);
};
