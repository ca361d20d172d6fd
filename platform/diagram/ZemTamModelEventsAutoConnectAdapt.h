#pragma once

#include "ZemIModelEvents.h"

/// The model events of an object that nobody activates: it connects itself to its receivers before each dispatch.
class ZEM_EXPORT ZemTamModelEventsAutoConnectAdapt : public ZemExtIModelEvents {
    ZEM_DECLARE_CLASS(ZemTamModelEventsAutoConnectAdapt, ZemExtIModelEvents);

public:
    void Dispatch(const ZemModelNotification& notification) override
    {
        AutoConnect();
        ZemExtIModelEvents::Dispatch(notification);
    }

private:
    virtual void AutoConnect() = 0;
};
