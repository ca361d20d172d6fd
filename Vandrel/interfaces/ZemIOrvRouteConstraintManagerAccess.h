#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteConstraintManagerAccess);
ZEM_DECLARE_HANDLE(ZemIOrvRouteVectorConstraint);

/// Reads and empties the ordered list of a route's vector constraints. It never rebuilds the route.
///
/// Failures are reported and answered with E_UNEXPECTED.
class VANDREL_EXPORT ZemIOrvRouteConstraintManagerAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteConstraintManagerAccess, "C4E0727B-6715-4B63-B0F8-06C60EEF8789");

public:
    /// Fails for a constraint that is not listed.
    virtual HRESULT RemoveConstraint(const ZemBaseUnknown_var& constraint) = 0;
    virtual HRESULT RemoveAllConstraints() = 0;

    /// The position of the constraint, from 1; 0 when it is not listed.
    virtual HRESULT GetConstraintIndex(const ZemBaseUnknown_var& constraint, int& index) = 0;
    virtual HRESULT GetConstraint(int index, ZemIOrvRouteVectorConstraint_var& constraint) = 0;

    /// Replaces the content of the list.
    virtual HRESULT GetConstraints(ZemListValZemBaseUnknown_var& constraints) = 0;
};
