#include "ZemHostDelete.h"

#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvPort.h"
#include "ZemISpecObject.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

namespace {

bool IsConnectionPoint(const ZemBaseUnknown_var& object)
{
    return ZemIOrvConnectionPoint_var{object} && !ZemIOrvPort_var{object};
}

} // namespace

HRESULT ZemHost::Delete(const ZemListValZemBaseUnknown_var& selection)
{
    for (const ZemISpecObject_var feature : selection) {
        if (feature && feature->IsDeleted()) continue;
        if (ZemIOrvExtremity_var{feature} || IsConnectionPoint(feature)) return E_INVALIDARG;
        if (const HRESULT result = ZemTamDelete(feature); FAILED(result)) return result;
    }
    return S_OK;
}
