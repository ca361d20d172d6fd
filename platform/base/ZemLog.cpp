/*
 * Hands each message to one listener shared by the whole process, or to standard error while none
 * is set.
 */
#include "ZemLog.h"

#include <iostream>
#include <utility>

namespace {
ZemLog::Listener currentListener;
bool developmentStage = false;
}

void ZemLog::Write(Destination destination, std::string_view message)
{
    if (currentListener)
        currentListener(destination, message);
    else
        std::cerr << message;
}

ZemLog::Listener ZemLog::SetListener(Listener listener)
{
    // Returning the former listener lets a caller restore it afterwards.
    return std::exchange(currentListener, std::move(listener));
}

bool ZemLog::IsDevelopmentStage()
{
    return developmentStage;
}

void ZemLog::SetDevelopmentStage(bool on)
{
    developmentStage = on;
}
