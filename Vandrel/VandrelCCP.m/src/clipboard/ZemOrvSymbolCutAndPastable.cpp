#include "ZemIOrvSymbolSet.h"
#include "clipboard/CutAndPastable.h"

/// A pasted symbol joins those of a view; a group refuses it.
class ZemOrvSymbolCutAndPastableAdapter : public ZemOrvComponentCCPAdapter {
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        ZemIOrvSymbolSet_var symbols;
        ORV_PASS_FAILURE(FindOwner(target, symbols));
        ORV_CHECK_CALL(symbols->AddSymbol(this), E_UNEXPECTED);
        return ActivateIn(symbols);
    }
};

class ZemOrvSymbolCutAndPastable final : public ZemOrvSymbolCutAndPastableAdapter {};

ORV_REGISTER_CUT_AND_PASTABLE(ZemOrvSymbolCutAndPastable, ZemBaseUnknown, "OrvSymbolInstance");
