/*
 * Turns a failed check into one line of text and logs it, choosing the log by development stage
 * and echoing the line to standard output during development.
 */
#include "ZemOrvChecks.h"

#include "ZemLog.h"

#include <cstdio>
#include <cstring>

void ZemOrvReportAssertion(const char* kind, const char* text, const char* file, int line)
{
    if (const char* folderEnd = std::strrchr(file, '/')) file = folderEnd + 1;
    char message[288];
    // The precisions limit the texts, and snprintf cuts whatever would still overrun the buffer.
    std::snprintf(message, sizeof message, ">> ASSERTION FAILED %.32s: %.*s [File: %.128s:%4d].<<\n", kind,
                  kOrvReportTextLength, text, file, line);
    if (ZemLog::IsDevelopmentStage()) {
        std::fputs(message, stdout);
        ZemLog::Write(ZemLog::Destination::AbendLog, message);
    } else {
        ZemLog::Write(ZemLog::Destination::ErrorLog, message);
    }
}
