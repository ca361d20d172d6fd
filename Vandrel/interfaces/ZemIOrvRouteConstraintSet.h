#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteConstraintSet);

/// Takes vector constraints into the ordered list of a route.
class VANDREL_EXPORT ZemIOrvRouteConstraintSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteConstraintSet, "F65ADF14-E9CF-457C-9F3F-32228F945D6F");

public:
    /// Puts the constraint at a position of the list, from 1 to its size; 0 appends. E_UNEXPECTED for any other index.
    virtual HRESULT InsertConstraint(const ZemBaseUnknown_var& constraint, int index) = 0;
};
