#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteVectorConstraint);
ZEM_DECLARE_HANDLE(ZemIOrvRouteConstraintManager);

/// Edits the lines on which segments of an automatic route must lie.
///
/// Points are in stored coordinates, which are view coordinates divided by the view scale. Failures are E_UNEXPECTED.
class VANDREL_EXPORT ZemIOrvRouteConstraintManager : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteConstraintManager, "F7E3C523-17E9-4585-8AB7-570EA8630237");

public:
    /// Inserts a constraint at `index` (0 appends) and rebuilds the route. Refused in a view of the older kind.
    virtual HRESULT AddConstraint(const ZemMathPoint2D& origin, const ZemMathVector2D& direction, int index) = 0;

    /// Shifts the line of `constraint` through `point`, and with it the inner segment that lies on it. The route is not
    /// rebuilt. Refused in a view of the older kind.
    virtual HRESULT MoveConstrainedSegment(const ZemBaseUnknown_var& constraint, const ZemMathPoint2D& point) = 0;

    /// The removals leave the route's path as it is, until the route is next rebuilt.
    virtual HRESULT RemoveConstraint(const ZemBaseUnknown_var& constraint) = 0;
    virtual HRESULT RemoveAllConstraints() = 0;

    /// Removes the constraints that carry no inner segment.
    virtual HRESULT RemoveInvalidConstraints() = 0;

    /// Removes the constraints whose line neither carries nor crosses a segment.
    virtual HRESULT RemoveUnassociatedConstraints() = 0;

    /// Indices count from 1.
    virtual HRESULT GetConstraintIndex(const ZemBaseUnknown_var& constraint, int& index) = 0;
    virtual HRESULT GetConstraint(int index, ZemIOrvRouteVectorConstraint_var& constraint) = 0;

    /// Replaces the contents of `constraints`.
    virtual HRESULT GetConstraints(ZemListValZemBaseUnknown_var& constraints) = 0;
};
