#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvStackingManagerAccess);

/// The stacking data of a connection point, which lets the routes that end on it run side by side.
///
/// Each route has a sideways distance at its rank: its position, from 1, among the routes connected to the point.
class VANDREL_EXPORT ZemIOrvStackingManagerAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStackingManagerAccess);

public:
    /// How the routes are fanned out: 0 not at all, 1 centred, 2 and 3 to either side.
    virtual HRESULT SetStack(int mode) = 0;
    virtual HRESULT GetStack(int& mode) = 0;

    /// How far ahead of the connection point the routes fan out.
    virtual HRESULT SetStackingDistance(const double& distance) = 0;
    virtual HRESULT GetStackingDistance(double& distance) = 0;

    virtual HRESULT GetStackingPointsCount(int& count) = 0;
    virtual HRESULT AddStackingPointDistance(double distance) = 0;

    /// Fails for a rank that has no distance.
    virtual HRESULT RemoveStackingPointDistance(int rank) = 0;
    virtual HRESULT RemoveAllStackingPointsDistances() = 0;

    /// S_FALSE, with nothing done, for a rank that has no distance.
    virtual HRESULT SetStackingPointDistance(int rank, double distance) = 0;
    virtual HRESULT GetStackingPointDistance(int rank, double& distance) = 0;
};
