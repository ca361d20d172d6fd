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

} // namespace

HRESULT ZemHost::Delete(const ZemListValZemBaseUnknown_var& selection)
{
    for (const ZemISpecObject_var feature : selection) {
        if (feature && feature->IsDeleted()) continue;
        if (GoesOnlyWithItsOwner(feature)) return E_INVALIDARG;
        if (const HRESULT result = ZemTamDelete(feature); FAILED(result)) return result;
    }
    return S_OK;
}
