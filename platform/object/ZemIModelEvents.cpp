#include "ZemIModelEvents.h"

#include "ZemScopedValue.h"

ZemDispatcher::Subscription ZemDispatcher::Subscribe(Callback callback)
{
    std::erase_if(_callbacks, [](const auto& subscribed) { return subscribed.expired(); });
    auto subscription = std::make_shared<Callback>(std::move(callback));
    _callbacks.push_back(subscription);
    return subscription;
}

void ZemDispatcher::AddReceiver(const ZemBaseUnknown_var& receiver)
{
    const ZemWeakHandle weak{receiver};
    if (std::ranges::count(_receivers, weak) == 0) _receivers.push_back(weak);
}

void ZemDispatcher::RemoveReceiver(const ZemBaseUnknown_var& receiver)
{
    std::erase(_receivers, ZemWeakHandle{receiver});
}

void ZemDispatcher::Send(const ZemModelNotification& notification)
{
    if (_beingSent == &notification) return;
    const ZemScopedValue sending{_beingSent, &notification};

    // Over copies, since those who are told may subscribe or leave.
    for (const auto& subscribed : std::vector{_callbacks})
        if (const Subscription callback = subscribed.lock()) (*callback)(notification);
    for (const ZemWeakHandle& weak : std::vector{_receivers})
        if (const ZemIModelEvents_var receiver = weak.Lock()) receiver->Receive(notification);
}

bool ZemDispatch(const ZemModelNotification& notification)
{
    const ZemIModelEvents_var events = notification.GetSubject();
    if (events) events->Dispatch(notification);
    return static_cast<bool>(events);
}

void ZemExtIModelEvents::ConnectTo(const ZemBaseUnknown_var& source)
{
    if (const ZemIModelEvents_var events = source) events->GetDispatcher().AddReceiver(this);
}

void ZemExtIModelEvents::DeconnectFrom(const ZemBaseUnknown_var& source)
{
    if (const ZemIModelEvents_var events = source) events->GetDispatcher().RemoveReceiver(this);
}
