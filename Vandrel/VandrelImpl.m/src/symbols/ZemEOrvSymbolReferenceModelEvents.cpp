/*
 * On automatic connection, the PLM representation that holds a symbol reference is connected to
 * the events of that reference.
 */
#include "ZemIOrvSymbolReferenceSet.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ZemTamModelEventsAutoConnectAdapt.h"
#include "ZemTamPLMComponentsToolbox.h"

/// The events of a symbol reference reach the set that holds it.
class ZemEOrvSymbolReferenceModelEvents final : public ZemTamModelEventsAutoConnectAdapt {
    void AutoConnect() override { ConnectToSymbolReferenceSet(); }

    void ConnectToSymbolReferenceSet()
    {
        const ZemBaseUnknown_var holder = ZemTamPLMComponentsToolbox::GetPLMRepresentation(this);
        ORV_CHECK_HANDLE(holder);
        // A holder of another kind is no error: nothing is connected and nothing is reported.
        if (!ZemIOrvSymbolReferenceSet_var{holder}) return;
        const ZemIModelEvents_var receiver = holder;
        ORV_CHECK_HANDLE(receiver);
        // The holder is the receiver and this reference the source.
        receiver->ConnectTo(this);
    }
};

ZEM_REGISTER_TIE(ZemEOrvSymbolReferenceModelEvents, ZemIModelEvents, DataExtension, "OrvSymbolReference");
