#pragma once

#include "ZemExport.h"

#include <functional>
#include <string_view>

/// The platform's two logs. Both go to standard error unless a listener takes them.
class ZEM_EXPORT ZemLog {
public:
    enum class Destination { ErrorLog, AbendLog };
    using Listener = std::function<void(Destination, std::string_view message)>;

    static void Write(Destination destination, std::string_view message);

    /// Sends all further messages to `listener` (to standard error when it is empty) and returns the former one.
    static Listener SetListener(Listener listener);

    /// Whether the application is a development build, which wants to be loud about failed checks. Off at first.
    static bool IsDevelopmentStage();
    static void SetDevelopmentStage(bool on);
};
