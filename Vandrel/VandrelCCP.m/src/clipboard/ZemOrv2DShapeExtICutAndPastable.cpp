#include "ZemIOrv2DShapeSet.h"
#include "clipboard/CutAndPastable.h"

namespace {

/// The element just above the leaf of a path; any other target itself.
ZemBaseUnknown_var AboveLeafOf(const ZemBaseUnknown_var& target)
{
    const ZemPathElement_var path = target;
    if (!path) return target;
    path->InitToLeafElement();
    path->NextFatherElement();
    return path->NextFatherElement();
}

} // namespace

/// A pasted shape joins a shape set.
class ZemOrv2DShapeExtICutAndPastable final : public ZemOrvComponentCCPAdapter {
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        auto shapes = ZemTamProtectedServices::SearchInterface<ZemIOrv2DShapeSet>(target);
        if (!shapes) {
            const ZemBaseUnknown_var sibling = AboveLeafOf(target);
            ORV_CHECK_HANDLE(sibling, E_UNEXPECTED);
            ORV_PASS_FAILURE(FindOwnerAbove(sibling, shapes));
        }
        ORV_CHECK_CALL(shapes->AddShape(this), E_UNEXPECTED);
        return ActivateIn(shapes);
    }
};

ORV_REGISTER_CUT_AND_PASTABLE(ZemOrv2DShapeExtICutAndPastable, ObjectCCP_SPEC, "Orv2DShape");
