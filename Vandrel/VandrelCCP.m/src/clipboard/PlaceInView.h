#pragma once

// What a copy made for another view must check first: a view of a larger scale than the one that held the original
// may take a place that was sound there beyond the largest number.

#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupable.h"
#include "ZemOrvChecks.h"
#include "support/Views.h"

/// Refuses, with a report and E_UNEXPECTED, a copy whose placement `frameInView` would take beyond the largest number,
/// or for a group the placement of any member within it: a group near the origin may hold members far to either side.
inline HRESULT CheckFitsInFrame(const ZemMathTransformation2D& frameInView, const ZemIOrvGroupable_var& copy)
{
    ORV_CHECK_HANDLE(copy, E_UNEXPECTED);
    ZemMathTransformation2D placement;
    ORV_CHECK_CALL(copy->GetTransformation(placement), E_UNEXPECTED);
    ORV_CHECK(FitsInView(frameInView, placement, placement), E_UNEXPECTED);
    const ZemIOrvGroup_var group = copy;
    if (!group) return S_OK;
    ZemListValZemBaseUnknown_var members;
    ORV_CHECK_CALL(group->GetObjects(members), E_UNEXPECTED);
    // The view takes a group's frame whole, with the scale of the view, as it does the frames of the groups within.
    const ZemMathTransformation2D membersInView = frameInView * placement;
    for (const ZemBaseUnknown_var& member : members) ORV_PASS_FAILURE(CheckFitsInFrame(membersInView, member));
    return S_OK;
}

/// The same for a copy that the view of its new owner, a view root, its view or a group, is to hold.
inline HRESULT CheckFitsInViewOf(const ZemBaseUnknown_var& owner, const ZemIOrvGroupable_var& copy)
{
    return CheckFitsInFrame(FrameOfMembersInView(owner), copy);
}
