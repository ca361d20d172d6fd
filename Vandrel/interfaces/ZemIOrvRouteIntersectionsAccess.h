#pragma once

#include "OrvGapIntersection.h"
#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteIntersectionsAccess);

/// The stored gaps of a route, in the order in which they were added.
class VANDREL_EXPORT ZemIOrvRouteIntersectionsAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteIntersectionsAccess, "1AE39143-EA1C-484B-A090-4292BFF3D4EF");

public:
    /// The gap at `index`, from 1; a default record for an index outside 1 to the number of gaps.
    virtual OrvGapIntersection GetGap(int index) = 0;
    /// Appends a gap, its crossing point in the coordinates of the route's polyline. E_UNEXPECTED, with a report, for
    /// a value that is not finite or a refused write.
    virtual HRESULT AddGap(const OrvGapIntersection& gap) = 0;
    /// 0 when none is stored.
    virtual int GetNumberOfGaps() = 0;
    /// E_UNEXPECTED, with a report, when a list cannot be emptied; those emptied before it stay empty.
    virtual HRESULT RemoveAllGaps() = 0;
};
