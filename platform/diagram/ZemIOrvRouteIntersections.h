#pragma once

#include "OrvGapIntersection.h"
#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteIntersections);

/// The gaps of a route: the openings drawn where it crosses something.
class ZEM_EXPORT ZemIOrvRouteIntersections : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteIntersections);

public:
    /// The gap at `index`, from 1.
    virtual OrvGapIntersection GetGap(int index) = 0;
    virtual HRESULT AddGap(const OrvGapIntersection& gap) = 0;
    virtual int GetNumberOfGaps() = 0;
    virtual HRESULT RemoveAllGaps() = 0;
};
