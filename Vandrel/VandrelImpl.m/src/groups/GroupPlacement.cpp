/*
 * Stores a group's position, angle and scale in its attributes and announces each write, and moves
 * members or finds their centre for callers that regroup or recentre. A new position or scale
 * passes CheckFitsInView before it is stored, so a refused one leaves the group as it was. Routes
 * are not refreshed here: the caller does that once the last placement is written, as
 * ZemEOrvGroupAccess does in UpdateAfter.
 */
#include "groups/GroupPlacement.h"

#include "ZemIOrvGroupAccess.h"
#include "ZemTamFeatureServices.h"
#include "ZemTamPositioningToolbox.h"
#include "placement/BoxCorners.h"
#include "support/Features.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

namespace {

// The write has already run by the time its result arrives here as `written`. A failure is passed
// on and no event is sent for it.
HRESULT AnnounceWrite(const ZemBaseUnknown_var& group, HRESULT written)
{
    ORV_PASS_FAILURE(written);
    ORV_CHECK_CALL(ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(group), E_UNEXPECTED);
    return S_OK;
}

HRESULT WriteMemberPlacement(const ZemIOrvGroupable_var& member, const ZemMathTransformation2D& placement)
{
    // A nested group is not given its placement through SetTransformation, because that ends in
    // ZemEOrvGroupAccess, which would refresh the routes while the members are still passing
    // through false places.
    if (!ZemIOrvGroupAccess_var{member}) return member->SetTransformation(placement);
    GroupPlacement nested;
    ORV_PASS_FAILURE(nested.ReadFrom(placement));
    return nested.WriteTo(member);
}

ZemMathTransformation2D AsTransformation(const GroupPlacement& placement)
{
    // Maps from the group's frame to its father's. With scale 2, angle 0 and position (10, 5), a
    // member point (3, 1) comes to (16, 7).
    const ZemMath2x2Matrix axes =
        ZemMath2x2Matrix::Rotation(placement.angle) * ZemMath2x2Matrix::Scaling(placement.scale);
    return {axes, placement.position.AsVector()};
}

/// Refuses a placement that the view would take beyond the largest number, where it puts the group and its members,
/// or in how far that is from where the group is.
HRESULT CheckFitsInView(const ZemBaseUnknown_var& group, const GroupPlacement& wanted)
{
    const ZemMathTransformation2D parentInView = FrameOfMembersInView(FatherOf(group));
    // Read from the attributes, so the check has to run before the write: afterwards the former
    // placement would be gone.
    const ZemMathTransformation2D former = AsTransformation(GroupPlacement::StoredIn(group));
    ORV_CHECK(FitsInView(parentInView, AsTransformation(wanted), former), E_UNEXPECTED);
    return S_OK;
}

} // namespace

HRESULT WriteGroupPosition(const ZemBaseUnknown_var& group, const ZemMathPoint2D& position)
{
    GroupPlacement wanted = GroupPlacement::StoredIn(group);
    wanted.position = position;
    ORV_PASS_FAILURE(CheckFitsInView(group, wanted));
    return AnnounceWrite(group, OrvAttribute{group, kGroupPosition}.SetPoint(position));
}

HRESULT WriteGroupAngle(const ZemBaseUnknown_var& group, double angle)
{
    ORV_CHECK(std::isfinite(angle), E_UNEXPECTED);
    return AnnounceWrite(group, OrvAttribute{group, kGroupAngle}.SetReal(angle));
}

HRESULT WriteGroupScale(const ZemBaseUnknown_var& group, double scale)
{
    // Tests the scale alone, as a matrix without a shift. A scale of 0 would leave the group's
    // placement without the inverse that Recenter needs.
    ORV_CHECK_CALL(ZemTamPositioningToolbox::CheckMatrix({ZemMath2x2Matrix::Scaling(scale), {}}), E_UNEXPECTED);
    GroupPlacement wanted = GroupPlacement::StoredIn(group);
    wanted.scale = scale;
    ORV_PASS_FAILURE(CheckFitsInView(group, wanted));
    return AnnounceWrite(group, OrvAttribute{group, kGroupScale}.SetReal(scale));
}

HRESULT GroupPlacement::ReadFrom(const ZemMathTransformation2D& placement)
{
    ORV_CHECK_CALL(ZemTamPositioningToolbox::GetRotation(placement, angle), E_UNEXPECTED);
    ZemTamPositioningToolbox::GetScale(placement, scale);
    position = placement.GetOrigin();
    return S_OK;
}

GroupPlacement GroupPlacement::StoredIn(const ZemBaseUnknown_var& group)
{
    // Gives no result code, unlike GetTransformation of ZemEOrvGroupAccess, which reports an
    // attribute that it cannot read.
    return {.position = OrvAttribute{group, kGroupPosition}.GetPoint(),
            .angle = OrvAttribute{group, kGroupAngle}.GetReal(),
            .scale = OrvAttribute{group, kGroupScale}.GetReal()};
}

HRESULT GroupPlacement::WriteTo(const ZemBaseUnknown_var& group) const
{
    // Checks the three values together before the first of them is stored.
    ORV_PASS_FAILURE(CheckFitsInView(group, *this));
    ORV_PASS_FAILURE(WriteGroupPosition(group, position));
    ORV_PASS_FAILURE(WriteGroupAngle(group, angle));
    return WriteGroupScale(group, scale);
}

HRESULT TransformMembers(const ZemListValZemBaseUnknown_var& members, const ZemMathTransformation2D& change)
{
    for (const ZemIOrvGroupable_var member : members) {
        ORV_CHECK_HANDLE(member, E_UNEXPECTED);
        ZemMathTransformation2D placement;
        ORV_CHECK_CALL(member->GetTransformation(placement), E_UNEXPECTED);
        // The change stands on the left, so it acts in the group's frame: a shift by (-4, 0) takes
        // a member from (10, 0) to (6, 0). A failure ends the loop, and the members before it keep
        // their new place.
        ORV_CHECK_CALL(WriteMemberPlacement(member, change * placement), E_UNEXPECTED);
    }
    return S_OK;
}

HRESULT ComputeGroupCenter(const ZemBaseUnknown_var& group, const ZemMathTransformation2D& transformation,
                           ZemMathPoint2D& center)
{
    const ZemIOrvBoundingBoxAccess_var box = group;
    ORV_CHECK_HANDLE(box, E_UNEXPECTED);
    const BoxCorners corners = CornersOf(*box, transformation);
    // Quarters first, so that corners beyond a quarter of the largest number do not overflow the sum. Dividing by 4 is
    // exact but for the tiniest numbers, so everywhere else the centre is the one that the sum gives.
    center = corners[0] / 4 + corners[1] / 4 + corners[2] / 4 + corners[3] / 4;
    return S_OK;
}
