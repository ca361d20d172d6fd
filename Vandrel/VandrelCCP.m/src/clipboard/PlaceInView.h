#pragma once

// What a copy made for another view must check first: a view of a larger scale than the one that held the original
// may take a place that was sound there beyond the largest number.

#include "ZemIOrvGroupable.h"
#include "ZemOrvChecks.h"
#include "support/Views.h"

/// Refuses, with a report and E_UNEXPECTED, a copy whose placement the view of its new owner, a view root, its view
/// or a group, would take beyond the largest number.
inline HRESULT CheckFitsInViewOf(const ZemBaseUnknown_var& owner, const ZemIOrvGroupable_var& copy)
{
    ORV_CHECK_HANDLE(copy, E_UNEXPECTED);
    ZemMathTransformation2D placement;
    ORV_CHECK_CALL(copy->GetTransformation(placement), E_UNEXPECTED);
    ORV_CHECK(FitsInView(FrameOfMembersInView(owner), placement, placement), E_UNEXPECTED);
    return S_OK;
}
