#include "ZemIOrvSymbolReferenceSet.h"
#include "clipboard/CutAndPastable.h"

/// A pasted symbol reference joins a catalog. It is activated only after the paste.
class ZemOrvSymbolReferenceCutAndPastable final : public ZemOrvComponentCCPAdapter {
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        ZemIOrvSymbolReferenceSet_var references;
        ORV_PASS_FAILURE(FindOwner(target, references));
        ORV_CHECK_CALL(references->AddSymbolReference(this), E_UNEXPECTED);
        return S_OK;
    }
};

ORV_REGISTER_CUT_AND_PASTABLE(ZemOrvSymbolReferenceCutAndPastable, ZemBaseUnknown, "OrvSymbolReference");
