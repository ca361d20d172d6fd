#pragma once

#include "Traces.h"

namespace edition {

/// Writes the source text that repeats one public call on a manager named `EditionOperator`: declarations first, then
/// one of the calls. The operation prints it after its entry line. Does nothing while the replay trace is off.
class Replay {
public:
    explicit Replay(const Sheet& sheet) : _sheet{sheet} {}

    template <class... Items>
    Replay& Line(const Items&... items)
    {
        if (IsOn()) _declarations += Text(items..., '\n');
        return *this;
    }

    Replay& Declare(const char* name, const Point& point)
    {
        return Line("ZemMathPoint2D ", name, "( ", XY{point}, " );");
    }
    Replay& Declare(const char* name, const Vector& vector)
    {
        return Line("ZemMathVector2D ", name, "( ", XY{vector}, " );");
    }
    Replay& Declare(const char* name, int value) { return Line("int ", name, " = ", value, ";"); }
    Replay& Declare(const char* name, const ZemRawCollint& indices);
    Replay& DeclareResults() { return Line("ZemListOfInt ImpactedId, ErrorDiags;"); }

    /// A list of points, filled from two arrays whose names start with `prefix`; it is declared before or after them.
    Replay& DeclareBeforeArrays(const char* name, char prefix, const Points& points);
    Replay& DeclareAfterArrays(const char* name, char prefix, const Points& points);

    /// The call and its declarations, in a block that is skipped after a failure.
    template <class... Items>
    void Call(const Items&... call)
    {
        Finish("if(SUCCEEDED(hr))\n{\n", _declarations, "hr = EditionOperator.", call..., "\n}\n\n");
    }

    /// The same, with the call guarded once more and set off from the end of the block.
    template <class... Items>
    void GuardedCall(const Items&... call)
    {
        Finish("if(SUCCEEDED(hr))\n{\n", _declarations, kGuardedCall, call..., "\n\n}\n");
    }

    /// A call that needs no declarations.
    template <class... Items>
    void CallInLine(const Items&... call)
    {
        Finish(kGuardedCall, call..., "\n\n");
    }

    /// A call whose result does not matter.
    template <class... Items>
    void UncheckedCall(const Items&... call)
    {
        Finish("{\n", _declarations, "EditionOperator.", call..., "\n}\n");
    }

private:
    static constexpr const char* kGuardedCall = "if(SUCCEEDED(hr)) hr = EditionOperator.";

    bool IsOn() const { return _sheet._EditInputTrace > 0; }
    Replay& Arrays(char prefix, const Points& points);
    Replay& FillLoop(const char* name, char prefix, const Points& points);

    template <class... Items>
    void Finish(const Items&... items)
    {
        if (IsOn()) _sheet.pendingReplay = Text(items...);
    }

    const Sheet& _sheet;
    std::string _declarations;
};

} // namespace edition
