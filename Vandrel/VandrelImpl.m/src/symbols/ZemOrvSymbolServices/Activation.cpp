// Connecting components to the model events of their fathers.

#include "ZemIModelEvents.h"
#include "ZemITamComponentActivation.h"
#include "ZemITamDelegateVisu.h"
#include "ZemOrvSymbolServices.h"
#include "support/Features.h"
#include "support/Forwarding.h"

namespace {

/// Connects or disconnects each link of the chain father - delegate - component; the delegate is optional.
HRESULT ChangeConnection(const ZemBaseUnknown_var& father, const ZemBaseUnknown_var& component,
                         void (ZemIModelEvents::*change)(const ZemBaseUnknown_var& source))
{
    ORV_CHECK_POINTER(father && component, E_UNEXPECTED);
    const ZemITamDelegateVisu_var delegator = component;
    const ZemBaseUnknown_var delegate = delegator ? delegator->GetDelegatedObject() : nullptr;
    if (delegate) {
        const ZemIModelEvents_var delegateEvents = delegate;
        ORV_CHECK_HANDLE(delegateEvents, E_UNEXPECTED);
        (*delegateEvents.*change)(component);
    }
    const ZemIModelEvents_var fatherEvents = father;
    ORV_CHECK_HANDLE(fatherEvents, E_UNEXPECTED);
    (*fatherEvents.*change)(delegate ? delegate : component);
    return S_OK;
}

} // namespace

HRESULT ZemOrvSymbolServices::ActivateAndDispatch(const ZemBaseUnknown_var& component, const ZemBaseUnknown_var& father)
{
    ORV_CHECK_HANDLE(component && father, E_UNEXPECTED);
    ORV_PASS_FAILURE(ForwardChecked(component.Get(), &ZemITamComponentActivation::Activate));
    ORV_CHECK_HANDLE(ZemDispatch(ZemAtmModifyAddChild(father, component)), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemOrvSymbolServices::ActivateAndDispatchToFather(const ZemBaseUnknown_var& component)
{
    // One report for a component that is no feature, rather than a second one for its missing father.
    const ZemISpecObject_var child = component;
    ORV_CHECK_HANDLE(child, E_UNEXPECTED);
    return ActivateAndDispatch(component, child->GetFather());
}

HRESULT ZemOrvSymbolServices::ConnectToModelEvents(const ZemBaseUnknown_var& father,
                                                   const ZemBaseUnknown_var& component)
{
    return ChangeConnection(father, component, &ZemIModelEvents::ConnectTo);
}

HRESULT ZemOrvSymbolServices::DeconnectFromModelEvents(const ZemBaseUnknown_var& father,
                                                       const ZemBaseUnknown_var& component)
{
    return ChangeConnection(father, component, &ZemIModelEvents::DeconnectFrom);
}
