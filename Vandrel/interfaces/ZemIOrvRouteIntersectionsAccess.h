#pragma once

#include "OrvGapIntersection.h"
#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteIntersectionsAccess);

/// The stored gaps of a route, in the order in which they were added.
class VANDREL_EXPORT ZemIOrvRouteIntersectionsAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteIntersectionsAccess, "1AE39143-EA1C-484B-A090-4292BFF3D4EF");

public:
    /// The gap at `index`, from 1.
    virtual OrvGapIntersection GetGap(int index) = 0;
    virtual HRESULT AddGap(const OrvGapIntersection& gap) = 0;
    virtual int GetNumberOfGaps() = 0;
    virtual HRESULT RemoveAllGaps() = 0;
};
