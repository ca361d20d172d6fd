#pragma once

#include "ZemOrvAutomaticRouting.h"
#include "tracing/TraceText.h"

namespace routing {

using Status = ZemOrvAutomaticRouting::Status;
using tracing::PrintBanner;
using tracing::PrintLine;
using tracing::PrintPoints;
using tracing::XY;

/// The trace level from which an operation prints its lines: the more often it runs, the higher.
enum TraceLevel { kOperations = 1, kCleanUps = 2, kPrimitives = 3, kIntersections = 4, kOutputs = 7 };

/// The trace levels of a router, and the single lines that they let through.
struct Tracer {
    int _AutoDebugTrace = 0; ///< Entry and exit lines.
    int _AutoInputTrace = 0; ///< The replay text.
    int _AutoDumpTrace = 0;  ///< Details and dumps.
    int _AutoErrorTrace = 0; ///< Error texts, and the exit lines of failures.

    /// While it is, the router takes no shortcut that would leave out lines.
    bool IsOn() const { return Debugs() || Dumps() || _AutoErrorTrace > 0; }

    bool Debugs(TraceLevel level = kOperations) const { return _AutoDebugTrace >= level; }
    bool Replays() const { return _AutoInputTrace > 0; }
    bool Dumps(TraceLevel level = kOperations) const { return _AutoDumpTrace >= level; }

    void Debug(TraceLevel level, auto... items) const
    {
        if (Debugs(level)) PrintLine(items...);
    }

    void Enter(TraceLevel level, auto... items) const { Debug(level, "=====> ", items...); }
    void Leave(TraceLevel level, auto... items) const { Debug(level, "<===== ", items...); }

    /// The exit line of an operation that can fail. Passes the result on.
    HRESULT LeaveWith(HRESULT result, TraceLevel level, const char* operation, auto... details) const
    {
        if (Debugs(level) || (FAILED(result) && _AutoErrorTrace > 0))
            PrintLine("<===== ", operation, " hr ", result, details...);
        return result;
    }

    /// The same for an operation that fails with a status.
    Status LeaveWith(Status status, TraceLevel level, const char* operation, auto... details) const
    {
        LeaveWith(status == Status::Computed ? S_OK : E_FAIL, level, operation, " Error ", status, details...);
        return status;
    }

    void Detail(auto... items) const
    {
        if (Dumps()) PrintLine(items...);
    }

    /// A detail after an empty line.
    void Paragraph(auto... items) const
    {
        Detail("");
        Detail(items...);
    }

    void FineDetail(auto... items) const
    {
        if (Dumps(kPrimitives)) PrintLine(items...);
    }

    /// A title with the points of a polyline.
    void Dump(TraceLevel level, std::span<const ZemMathPoint2D> points, auto... title) const
    {
        if (!Dumps(level)) return;
        PrintLine(title...);
        PrintPoints(points, 1);
    }

    /// Prints an error text and answers E_FAIL.
    HRESULT Error(const char* text) const
    {
        if (_AutoErrorTrace > 0) PrintLine(text);
        return E_FAIL;
    }
};

} // namespace routing
