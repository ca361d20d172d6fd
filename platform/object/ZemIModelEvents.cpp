/*
 * Passes a notification first to the subscribed callbacks, then to the connected receivers.
 * `ZemDispatch` starts at the model events of the subject; a receiver built on
 * `ZemExtIModelEvents` dispatches what it gets through its own dispatcher, and so it travels from
 * object to object. Both lists hold weak references, so an entry that has died is passed over.
 */
#include "ZemIModelEvents.h"

#include "ZemScopedValue.h"

#include <array>

namespace {

/// Most objects have a receiver or two, whose copies need not come from the heap.
constexpr std::size_t kCopiesOnStack = 4;

/// Calls `tell` with copies of the entries, since those who are told may subscribe or leave.
template <class Entry, class Tell>
void TellCopies(const std::vector<Entry>& entries, Tell tell)
{
    if (entries.size() > kCopiesOnStack) {
        for (const Entry& entry : std::vector{entries}) tell(entry);
        return;
    }
    std::array<Entry, kCopiesOnStack> copies;
    const auto end = std::ranges::copy(entries, copies.begin()).out;
    for (auto copy = copies.begin(); copy != end; ++copy) tell(*copy);
}

} // namespace

ZemDispatcher::Subscription ZemDispatcher::Subscribe(Callback callback)
{
    // Expired callbacks are dropped here and nowhere else, which keeps past subscriptions from
    // piling up.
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
    // Stops a ring of connections: if A and B receive from each other, A sends to B, B sends back
    // to A, and A returns here. The address is compared, so another notification sent meanwhile
    // still goes out.
    if (_beingSent == &notification) return;
    const ZemScopedValue sending{_beingSent, &notification};

    TellCopies(_callbacks, [&](const std::weak_ptr<Callback>& subscribed) {
        // The locked handle keeps the callback alive while it runs, even if it gives up its own
        // subscription.
        if (const Subscription callback = subscribed.lock()) (*callback)(notification);
    });
    TellCopies(_receivers, [&](const ZemWeakHandle& weak) {
        if (const ZemIModelEvents_var receiver = weak.Lock()) receiver->Receive(notification);
    });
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
