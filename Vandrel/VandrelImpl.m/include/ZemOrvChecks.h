#pragma once

// The one way in which the library reports a failed check and gives up. Each macro evaluates its subject once; what
// follows the subject is the value to return, and is left out in a function that returns nothing.

#include "ZemExport.h"
#include "ZemResult.h"

/// The most of its text that a report keeps, in bytes.
inline constexpr int kOrvReportTextLength = 40;

/// Writes the assertion report to the error log; at a development stage, to standard output and the abend log.
[[gnu::cold]] VANDREL_EXPORT void ZemOrvReportAssertion(const char* kind, const char* text, const char* file, int line);

/// Report without returning: a null handle, a null plain pointer, a false condition, and a refusal with its message.
#define ORV_REPORT_NULL_HANDLE() ZemOrvReportAssertion("ON POINTER ", "NULL handler", __FILE_NAME__, __LINE__)
#define ORV_REPORT_NULL_POINTER() ZemOrvReportAssertion("ON POINTER ", "", __FILE_NAME__, __LINE__)
#define ORV_REPORT_FALSE(text) ZemOrvReportAssertion("BOOL IS FALSE", text, __FILE_NAME__, __LINE__)
#define ORV_REPORT_REFUSAL(text) ZemOrvReportAssertion("", text, __FILE_NAME__, __LINE__)

/// The general form: unless `condition` holds, makes one of the reports above and returns.
#define ORV_CHECK_OR(condition, report, ...)                                                                           \
    do {                                                                                                               \
        if (!(condition)) [[unlikely]] {                                                                               \
            report;                                                                                                    \
            return __VA_ARGS__;                                                                                        \
        }                                                                                                              \
    } while (false)

#define ORV_CHECK(condition, ...) ORV_CHECK_OR(condition, ORV_REPORT_FALSE(""), __VA_ARGS__)
#define ORV_CHECK_CALL(call, ...) ORV_CHECK(SUCCEEDED(call), __VA_ARGS__)
#define ORV_CHECK_HANDLE(handle, ...) ORV_CHECK_OR(handle, ORV_REPORT_NULL_HANDLE(), __VA_ARGS__)
#define ORV_CHECK_POINTER(pointer, ...) ORV_CHECK_OR(pointer, ORV_REPORT_NULL_POINTER(), __VA_ARGS__)

/// Returns the failure code of a call that has made its own report.
#define ORV_PASS_FAILURE(call)                                                                                         \
    do {                                                                                                               \
        if (const HRESULT orvResult = (call); FAILED(orvResult)) return orvResult;                                     \
    } while (false)
