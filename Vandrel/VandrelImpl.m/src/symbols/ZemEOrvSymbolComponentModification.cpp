/*
 * All four notifications dispatch the same ZemTamModifyMatrix for this component, so it makes no
 * difference to the event which of them is called.
 */
#include "ZemIModelEvents.h"
#include "ZemIOrvSymbolComponentModification.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"

/// Lets other libraries have a shape or a port drawn again.
class ZemEOrvSymbolComponentModification final : public ZemIOrvSymbolComponentModification {
public:
    void NotifyModification1() override { Notify(); }
    void NotifyModification2() override { Notify(); }
    void NotifyModification3() override { Notify(); }
    void NotifyModification4() override { Notify(); }

private:
    // The notifications return nothing, so a failed dispatch shows only in the report.
    void Notify() { ORV_CHECK_HANDLE(ZemDispatch(ZemTamModifyMatrix{this})); }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolComponentModification, ZemIOrvSymbolComponentModification, CodeExtension, "Orv2DShape",
                 "OrvPortInstance");
