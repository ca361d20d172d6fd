#pragma once

#include "ZemExport.h"

#include <string>

/// A named trace channel. It is on when an environment variable of its name is defined as it is made.
class ZEM_EXPORT ZemTrace {
public:
    /// `destination` is "STDERR" or "STDOUT"; a line is cut to fewer than `size` characters.
    ZemTrace(const char* name, const char* comment, int mode, const char* destination, int size);

    void Print(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    bool _active;
    bool _toStandardError;
    int _size;
};

/// Traces the entry into a scope and the exit from it, and indents the lines in between.
class ZEM_EXPORT ZemTamTraAutoInOutAndIndent {
public:
    ZemTamTraAutoInOutAndIndent(const ZemTrace& trace, const char* scopeName);
    ZemTamTraAutoInOutAndIndent(const ZemTamTraAutoInOutAndIndent&) = delete;
    ~ZemTamTraAutoInOutAndIndent();

    /// The blanks with which a line of the innermost scope starts.
    static const char* Indentation();

private:
    const ZemTrace& _trace;
    const char* _scopeName;
};
