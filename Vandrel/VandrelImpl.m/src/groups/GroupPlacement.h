#pragma once

// Writes of a group's placement that send their modification event but leave the routes alone. An operation that
// passes through false placements on its way uses these, and refreshes the connections once all is final.

#include "ZemIOrvGroupable.h"
#include "groups/GroupAttributes.h"

/// Each refuses a value that is not finite, a scale of 0, and a position or scale that the view would take beyond the
/// largest number, with a report and E_UNEXPECTED.
HRESULT WriteGroupPosition(const ZemBaseUnknown_var& group, const ZemMathPoint2D& position);
HRESULT WriteGroupAngle(const ZemBaseUnknown_var& group, double angle);
HRESULT WriteGroupScale(const ZemBaseUnknown_var& group, double scale);

/// What a group can hold of a placement.
struct GroupPlacement {
    ZemMathPoint2D position;
    double angle = 0;
    double scale = 1;

    /// What the group holds now.
    static GroupPlacement StoredIn(const ZemBaseUnknown_var& group);

    /// E_UNEXPECTED, with a report, for a placement that is singular or not finite.
    HRESULT ReadFrom(const ZemMathTransformation2D& placement);
    /// Writes nothing, with a report and E_UNEXPECTED, when one of the three is refused.
    HRESULT WriteTo(const ZemBaseUnknown_var& group) const;
};

/// Applies `change` after the placement of each member.
HRESULT TransformMembers(const ZemListValZemBaseUnknown_var& members, const ZemMathTransformation2D& change);

/// The centre of a group's box, mapped by `transformation`; E_UNEXPECTED, with a report, when it has no box access.
HRESULT ComputeGroupCenter(const ZemBaseUnknown_var& group, const ZemMathTransformation2D& transformation,
                           ZemMathPoint2D& center);
