/*
 * Makes the living journal reachable from signal handlers, so that a crash, an abort or a hang
 * prints the steps played so far before the process ends.
 */
#include "Journal.h"

#include <csignal>
#include <unistd.h>

namespace {

constexpr unsigned kSecondsUntilHung = 60;

const Journal* current = nullptr;

void PrintAndDie(int signal)
{
    if (current) std::ignore = write(STDERR_FILENO, current->GetText().data(), current->GetText().size());
    // With the default action back in place, the signal raised again ends the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

// The sanitizers then end the process by a signal too.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options()
{
    return "abort_on_error=1:handle_segv=2";
}

extern "C" [[gnu::visibility("default")]] const char* __ubsan_default_options()
{
    return "abort_on_error=1";
}

Journal::Journal()
    : _formerListener{
          ZemLog::SetListener([this](auto, std::string_view report) { _text.append("\n\t").append(report); })}
{
    current = this;
    for (const int signal : {SIGSEGV, SIGABRT, SIGALRM}) std::signal(signal, PrintAndDie);
    // Set once, so the 60 seconds cover the journal's whole life.
    alarm(kSecondsUntilHung);
}

Journal::~Journal()
{
    alarm(0);
    current = nullptr;
    ZemLog::SetListener(_formerListener);
}
