#include "ZemHostDelete.h"

#include "ZemISpecObject.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

HRESULT ZemHost::Delete(const ZemListValZemBaseUnknown_var& selection)
{
    for (const ZemISpecObject_var feature : selection) {
        if (feature && feature->IsDeleted()) continue;
        if (const HRESULT result = ZemTamDelete(feature); FAILED(result)) return result;
    }
    return S_OK;
}
