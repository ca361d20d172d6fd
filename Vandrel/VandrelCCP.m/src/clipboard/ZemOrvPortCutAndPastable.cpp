#include "ZemIOrvPortSet.h"
#include "clipboard/CutAndPastable.h"

/// A pasted port joins those of a symbol, a symbol reference or a route.
class ZemOrvPortCutAndPastableAdapter : public ZemOrvComponentCCPAdapter {
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        ZemIOrvPortSet_var ports;
        ORV_PASS_FAILURE(FindOwner(target, ports));
        ORV_CHECK_CALL(ports->AddPort(this), E_UNEXPECTED);
        return ActivateIn(ports);
    }
};

class ZemOrvPortCutAndPastable final : public ZemOrvPortCutAndPastableAdapter {};

ORV_REGISTER_CUT_AND_PASTABLE(ZemOrvPortCutAndPastable, ZemBaseUnknown, "OrvPortInstance");
