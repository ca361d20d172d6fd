#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "clipboard/CutAndPastable.h"

/// A pasted complementary representation joins those of a symbol reference, which must be the target itself.
class ZemOrvRepresentationExtICutAndPastable final : public ZemOrvComponentCCPAdapter {
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        const ZemIOrvRepresentationSetAccess_var reference =
            ZemTamProtectedServices::SearchInterface<ZemIOrvSymbolReferenceAccess>(target);
        if (!reference) return E_FAIL;
        ORV_CHECK_CALL(reference->AddComplementaryRepresentation(this), E_UNEXPECTED);
        return ActivateIn(reference);
    }
};

ORV_REGISTER_CUT_AND_PASTABLE(ZemOrvRepresentationExtICutAndPastable, ObjectCCP_SPEC, "OrvComplementaryRepresentation");
