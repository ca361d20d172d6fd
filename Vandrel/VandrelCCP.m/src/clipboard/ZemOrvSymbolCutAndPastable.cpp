#include "ZemIOrvSymbolSet.h"
#include "clipboard/CutAndPastable.h"
#include "clipboard/PlaceInView.h"

/// A pasted symbol joins those of a view; a group refuses it, as does a view that would take it beyond the largest
/// number.
class ZemOrvSymbolCutAndPastableAdapter : public ZemOrvComponentCCPAdapter {
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        ZemIOrvSymbolSet_var symbols;
        ORV_PASS_FAILURE(FindOwner(target, symbols));
        ORV_PASS_FAILURE(CheckFitsInViewOf(symbols, this));
        ORV_CHECK_CALL(symbols->AddSymbol(this), E_UNEXPECTED);
        return ActivateIn(symbols);
    }
};

class ZemOrvSymbolCutAndPastable final : public ZemOrvSymbolCutAndPastableAdapter {};

ORV_REGISTER_CUT_AND_PASTABLE(ZemOrvSymbolCutAndPastable, ZemBaseUnknown, "OrvSymbolInstance");
