#pragma once

#include "ZemNotifications.h"
#include "ZemTie.h"

#include <functional>

/// The receivers of one object's notifications. It keeps none of them alive.
class ZEM_EXPORT ZemDispatcher {
public:
    using Callback = std::function<void(const ZemModelNotification&)>;

    /// Keeps a callback subscribed for as long as it, or a copy of it, lives.
    using Subscription = std::shared_ptr<Callback>;

    [[nodiscard]] Subscription Subscribe(Callback callback);

    /// Adds an object, once, whose `ZemIModelEvents::Receive` is to be called.
    void AddReceiver(const ZemBaseUnknown_var& receiver);
    void RemoveReceiver(const ZemBaseUnknown_var& receiver);

    /// Tells the callbacks, then the receivers. A notification that comes round to here again stops.
    void Send(const ZemModelNotification& notification);

private:
    std::vector<std::weak_ptr<Callback>> _callbacks;
    std::vector<ZemWeakHandle> _receivers;
    const ZemModelNotification* _beingSent = nullptr;
};

ZEM_DECLARE_HANDLE(ZemIModelEvents);

/// The notifications of an object. A father is connected to its children, so they travel up to the view.
class ZEM_EXPORT ZemIModelEvents : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIModelEvents);

public:
    virtual void Dispatch(const ZemModelNotification& notification) = 0;
    virtual ZemDispatcher& GetDispatcher() = 0;

    /// Makes this object receive the notifications of `source`, once however often it is called.
    virtual void ConnectTo(const ZemBaseUnknown_var& source) = 0;
    virtual void DeconnectFrom(const ZemBaseUnknown_var& source) = 0;

    /// Called with each notification of a source.
    virtual void Receive(const ZemModelNotification& notification) = 0;
};

template <class Extension>
class ZemIModelEventsTie final : public ZemTie<ZemIModelEvents, Extension> {
    void Dispatch(const ZemModelNotification& notification) override { this->Target().Dispatch(notification); }
    ZemDispatcher& GetDispatcher() override { return this->Target().GetDispatcher(); }
    void ConnectTo(const ZemBaseUnknown_var& source) override { this->Target().ConnectTo(source); }
    void DeconnectFrom(const ZemBaseUnknown_var& source) override { this->Target().DeconnectFrom(source); }
    void Receive(const ZemModelNotification& notification) override { this->Target().Receive(notification); }
};

/// Dispatches a notification through the model events of its subject; false when the subject has none.
ZEM_EXPORT bool ZemDispatch(const ZemModelNotification& notification);

/// The base of the extensions tied to `ZemIModelEvents`. It passes on whatever it receives.
class ZEM_EXPORT ZemExtIModelEvents : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ZemExtIModelEvents, ZemBaseUnknown);

public:
    virtual void Dispatch(const ZemModelNotification& notification) { _dispatcher.Send(notification); }
    ZemDispatcher& GetDispatcher() { return _dispatcher; }
    void ConnectTo(const ZemBaseUnknown_var& source);
    void DeconnectFrom(const ZemBaseUnknown_var& source);
    void Receive(const ZemModelNotification& notification) { Dispatch(notification); }

private:
    ZemDispatcher _dispatcher;
};
