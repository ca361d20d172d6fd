#include "ZemHostDelete.h"

#include "ZemISpecObject.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

namespace {

bool GoesOnlyWithItsOwner(const ZemISpecObject_var& feature)
{
    const auto isKind = [&feature](const char* lateType) { return feature->IsAKindOf(lateType); };
    return feature &&
           std::ranges::any_of(std::array{"OrvExtremity", "OrvConnectionPoint", "OrvRepresentation"}, isKind);
}

/// Whether the selection holds an object that contains the feature.
bool HoldsAnAncestorOf(const ZemListValZemBaseUnknown_var& selection, const ZemISpecObject_var& feature)
{
    for (ZemISpecObject_var ancestor = feature->GetFather(); ancestor; ancestor = ancestor->GetFather())
        if (selection.Contains(ancestor)) return true;
    return false;
}

} // namespace

HRESULT ZemHost::Delete(const ZemListValZemBaseUnknown_var& selection)
{
    // What would be refused is refused before anything goes, so that the selection does not go in part.
    for (const ZemISpecObject_var feature : selection)
        if (!feature ||
            (GoesOnlyWithItsOwner(feature) && !feature->IsDeleted() && !HoldsAnAncestorOf(selection, feature)))
            return E_INVALIDARG;
    for (const ZemISpecObject_var feature : selection) {
        if (feature->IsDeleted()) continue;
        if (GoesOnlyWithItsOwner(feature)) continue; // Its owner, later in the selection, takes it.
        if (const HRESULT result = ZemTamDelete(feature); FAILED(result)) return result;
    }
    return S_OK;
}
