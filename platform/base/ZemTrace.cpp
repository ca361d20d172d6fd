/*
 * Prints formatted lines for channels whose variable was defined at construction. Scope objects
 * share one indentation string across all channels, and it grows and shrinks even when their
 * channel is off.
 */
#include "ZemTrace.h"

#include "ZemEnvironment.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {
constexpr std::size_t kIndentStep = 2;
std::string indentation;
}

ZemTrace::ZemTrace(const char* name, const char* comment, int /*mode*/, const char* destination, int size)
    : _active{ZemGetEnv(name) != nullptr}, _toStandardError{std::string_view{destination} == "STDERR"}, _size{size}
{
    Print("Trace %s: %s\n", name, comment);
}

void ZemTrace::Print(const char* format, ...) const
{
    if (!_active) return;
    // The size includes the terminator: with size 8, "abcdefghij" prints as "abcdefg", and a
    // newline beyond the limit is lost too.
    std::string line(static_cast<std::size_t>(_size), '\0');
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);
    std::fputs(line.c_str(), _toStandardError ? stderr : stdout);
}

ZemTamTraAutoInOutAndIndent::ZemTamTraAutoInOutAndIndent(const ZemTrace& trace, const char* scopeName)
    : _trace{trace}, _scopeName{scopeName}
{
    _trace.Print("%s--> %s\n", Indentation(), _scopeName);
    indentation.append(kIndentStep, ' ');
}

ZemTamTraAutoInOutAndIndent::~ZemTamTraAutoInOutAndIndent()
{
    // Shrinks before printing, so the exit line aligns with its entry line.
    indentation.resize(indentation.size() - kIndentStep);
    _trace.Print("%s<-- %s\n", Indentation(), _scopeName);
}

const char* ZemTamTraAutoInOutAndIndent::Indentation()
{
    return indentation.c_str();
}
