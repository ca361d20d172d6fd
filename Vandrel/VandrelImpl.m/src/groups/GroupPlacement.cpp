#include "groups/GroupPlacement.h"

#include "ZemIOrvGroupAccess.h"
#include "ZemTamFeatureServices.h"
#include "ZemTamPositioningToolbox.h"
#include "placement/BoxCorners.h"
#include "support/OrvAttribute.h"

namespace {

HRESULT AnnounceWrite(const ZemBaseUnknown_var& group, HRESULT written)
{
    ORV_PASS_FAILURE(written);
    ORV_CHECK_CALL(ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(group), E_UNEXPECTED);
    return S_OK;
}

HRESULT WriteMemberPlacement(const ZemIOrvGroupable_var& member, const ZemMathTransformation2D& placement)
{
    if (!ZemIOrvGroupAccess_var{member}) return member->SetTransformation(placement);
    GroupPlacement nested;
    ORV_PASS_FAILURE(nested.ReadFrom(placement));
    return nested.WriteTo(member);
}

} // namespace

HRESULT WriteGroupPosition(const ZemBaseUnknown_var& group, const ZemMathPoint2D& position)
{
    ORV_CHECK(IsFinite(position), E_UNEXPECTED);
    return AnnounceWrite(group, OrvAttribute{group, kGroupPosition}.SetPoint(position));
}

HRESULT WriteGroupAngle(const ZemBaseUnknown_var& group, double angle)
{
    ORV_CHECK(std::isfinite(angle), E_UNEXPECTED);
    return AnnounceWrite(group, OrvAttribute{group, kGroupAngle}.SetReal(angle));
}

HRESULT WriteGroupScale(const ZemBaseUnknown_var& group, double scale)
{
    ORV_CHECK_CALL(ZemTamPositioningToolbox::CheckMatrix({ZemMath2x2Matrix::Scaling(scale), {}}), E_UNEXPECTED);
    return AnnounceWrite(group, OrvAttribute{group, kGroupScale}.SetReal(scale));
}

HRESULT GroupPlacement::ReadFrom(const ZemMathTransformation2D& placement)
{
    ORV_CHECK_CALL(ZemTamPositioningToolbox::GetRotation(placement, angle), E_UNEXPECTED);
    ZemTamPositioningToolbox::GetScale(placement, scale);
    position = placement.GetOrigin();
    return S_OK;
}

HRESULT GroupPlacement::WriteTo(const ZemBaseUnknown_var& group) const
{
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
    center = (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
    return S_OK;
}
