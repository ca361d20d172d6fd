#pragma once

#include "ZemTrace.h"

extern const ZemTrace kStretchTrace;

/// Prints a line on the stretch channel. The format starts with a "%s" for the indentation.
template <class... Values>
void TraceStretch(const char* format, Values... values)
{
    kStretchTrace.Print(format, ZemTamTraAutoInOutAndIndent::Indentation(), values...);
}
