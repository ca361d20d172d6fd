#pragma once

// All traces go to standard output. Each call writes its items one after the other, as one line.

#include "Sheet.h"
#include "ZemResult.h"
#include "tracing/TraceText.h"

namespace edition {

using namespace tracing;

/// Prints the six coefficients of a transformation.
struct Coefficients {
    const Transformation& transformation;
};
std::ostream& operator<<(std::ostream& out, const Coefficients& coefficients);

template <class... Items>
void TraceError(const Sheet& sheet, const Items&... items)
{
    if (sheet._EditErrorTrace > 0) PrintLine(items...);
}

/// Traces an error text and answers the failure.
template <class... Items>
[[nodiscard]] HRESULT Refuse(const Sheet& sheet, const Items&... items)
{
    TraceError(sheet, items...);
    return E_FAIL;
}

inline bool IsDumping(const Sheet& sheet, int level = 1)
{
    return sheet._EditDumpTrace >= level;
}

template <class... Items>
void TraceDetail(const Sheet& sheet, const Items&... items)
{
    if (IsDumping(sheet)) PrintLine(items...);
}

/// Prints the replay of the running public call, if it has not been yet.
void FlushReplay(const Sheet& sheet);

/// The debug levels from which an operation prints its entry and exit lines, and what follows its name at entry.
struct TraceStyle {
    int entryLevel = 1;
    int exitLevel = 1;
    const char* afterName = " ";
};
inline constexpr TraceStyle kVerbose{.entryLevel = 2, .exitLevel = 2};
inline constexpr TraceStyle kVerboseExit{.exitLevel = 2};
inline constexpr TraceStyle kNameAlone{.afterName = ""};

/// The entry and exit lines of one operation. One that refuses, or finds nothing to do, leaves without an exit line.
class CallTrace {
public:
    template <class... Items>
    CallTrace(const TraceStyle& style, const Sheet& sheet, const char* name, const Items&... details)
        : _name{name}, _tracesExit{sheet._EditDebugTrace >= style.exitLevel}
    {
        if (sheet._EditDebugTrace >= style.entryLevel) PrintLine("=====> ", name, style.afterName, details...);
        if (!sheet.pendingReplay.empty()) FlushReplay(sheet);
    }

    template <class... Items>
    CallTrace(const Sheet& sheet, const char* name, const Items&... details)
        : CallTrace{TraceStyle{}, sheet, name, details...}
    {
    }

    /// Prints the name, the result and the details, and passes the result on.
    template <class... Items>
    HRESULT Exit(HRESULT result = S_OK, const Items&... details) const
    {
        return ExitAs(result, _name, " hr ", result, details...);
    }

    /// The same for an exit line of its own wording.
    template <class... Items>
    HRESULT ExitAs(HRESULT result, const Items&... text) const
    {
        if (_tracesExit) PrintLine("<===== ", text...);
        return result;
    }

private:
    const char* _name;
    bool _tracesExit;
};

/// "route", "symbol" or "port"; empty for any other Id.
const char* TypeName(const Sheet& sheet, int id);

inline constexpr int kAllElements = 0;

/// The dumps print whatever the trace levels are.
void EditDumpElement(const Sheet& sheet, int id, bool visualisation = false);
void EditDumpConstraints(const Sheet& sheet, int route);
void EditDumpSelection(const Sheet& sheet);
void DumpFrame(const Transformation& placement);

/// At dump level: a banner and the selection.
void TraceSelection(const Sheet& sheet, const char* banner);

/// At dump level: a banner and all the elements.
template <class... Items>
void TraceSheet(const Sheet& sheet, const Items&... banner)
{
    if (!IsDumping(sheet)) return;
    PrintLine(banner...);
    EditDumpElement(sheet, kAllElements);
}

/// At dump level: points, numbered as those of an element.
void TracePoints(const Sheet& sheet, int id, const PointRange& points);

/// At dump level: a text and the six coefficients.
void TraceTransformation(const Sheet& sheet, const char* text, const Transformation& transformation);

struct OutcomeTexts {
    const char* banner;
    const char* nothingImpacted;
    const char* dumpBanner;
};

/// At output level: the result of an edit, the elements that it changed, and all the elements.
void TraceOutcome(const Sheet& sheet, const OutcomeTexts& texts, HRESULT result, const Ids& impactedIds,
                  const ZemRawCollint& errorDiags);

} // namespace edition
