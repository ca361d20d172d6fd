#pragma once

#include "ZemIModelEvents.h"

#include <string>
#include <utility>
#include <vector>

/// Notes the classes of the notifications that pass through an object: all of them, or those about one subject.
class EventLog {
public:
    using List = std::vector<std::string>;

    explicit EventLog(const ZemIModelEvents_var& object, const ZemBaseUnknown_var& subject = {})
        : _subscription{object->GetDispatcher().Subscribe([this, subject](const ZemModelNotification& event) {
              if (!subject || event.GetSubject() == subject) _events.push_back(event.IsA());
          })}
    {
    }

    EventLog(const EventLog&) = delete;

    /// Those since the last call.
    List Take() { return std::exchange(_events, {}); }

    /// Takes them, and says whether there were any.
    bool TakeAny() { return !Take().empty(); }

private:
    List _events;
    ZemDispatcher::Subscription _subscription;
};
