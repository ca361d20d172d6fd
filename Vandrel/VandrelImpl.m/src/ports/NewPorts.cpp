#include "ports/NewPorts.h"

#include "ZemIModelEvents.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemITamComponentActivation.h"
#include "support/Forwarding.h"

HRESULT GiveMainRepresentation(const ZemBaseUnknown_var& port)
{
    const ZemIOrvRepresentationFactory_var factory = port;
    ORV_CHECK_HANDLE(factory && factory->CreateRepresentation(), E_UNEXPECTED);
    return S_OK;
}

HRESULT ActivateAndNotify(const ZemBaseUnknown_var& port, const ZemBaseUnknown_var& owner)
{
    ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemITamComponentActivation::Activate));
    ORV_CHECK_HANDLE(ZemDispatch(ZemCreate(port, owner)), E_UNEXPECTED);
    return S_OK;
}
