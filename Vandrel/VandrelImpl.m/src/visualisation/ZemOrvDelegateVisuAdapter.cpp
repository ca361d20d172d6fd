#include "ZemOrvDelegateVisuAdapter.h"

#include "ZemIModelEvents.h"
#include "ZemISpecObject.h"
#include "ZemOrvChecks.h"

ZemBaseUnknown_var ZemOrvDelegateVisuAdapter::GetDelegatedObject()
{
    const ZemBaseUnknown_var delegate = RetrieveDelegatedObject();
    const ZemISpecObject_var component = this;
    if (_isConnected || !delegate || !component) return delegate;

    const ZemIModelEvents_var fatherEvents = component->GetFather();
    ORV_CHECK_HANDLE(fatherEvents, {});
    // Checked first, so that a delegate that cannot pass the events on leaves the component telling its father.
    const ZemIModelEvents_var delegateEvents = delegate;
    ORV_CHECK_HANDLE(delegateEvents, {});

    fatherEvents->DeconnectFrom(component);
    delegateEvents->ConnectTo(component);
    fatherEvents->ConnectTo(delegate);
    _isConnected = true;
    return delegate;
}
