/*
 * Installs a log listener on construction and puts the former one back on destruction, so nested
 * collectors must end in reverse order.
 */
#include "support/Reports.h"

#include <gtest/gtest.h>

#include <utility>

Reports::Reports()
    : _former{ZemLog::SetListener([this](auto, std::string_view message) { _messages.emplace_back(message); })}
{
}

Reports::~Reports()
{
    ZemLog::SetListener(_former);
    for (const std::string& message : _messages) ADD_FAILURE() << "unexpected report " << message;
}

Reports::List Reports::Take()
{
    constexpr std::string_view kOpening = ">> ASSERTION FAILED ";
    // `>> ASSERTION FAILED BOOL IS FALSE: x [File: f` becomes `BOOL IS FALSE: x`.
    for (std::string& message : _messages)
        message = message.substr(0, message.rfind(" [File: ")).substr(kOpening.size());
    return std::exchange(_messages, {});
}
