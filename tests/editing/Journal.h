#pragma once

#include "ZemLog.h"
#include "support/Sheet.h"

#include <sstream>

/// The story of a run: a line for each step with the values drawn for it, and the reports that it caused.
/// A process that crashes or hangs prints it before it ends.
class Journal {
public:
    Journal();
    Journal(const Journal&) = delete;
    ~Journal();

    void StartLine() { _text += '\n'; }

    /// Adds a value to the line, and hands it back.
    template <class Value>
    Value Note(Value value)
    {
        _formatter.str("");
        _formatter << ' ' << value;
        _text += _formatter.view();
        return value;
    }

    const std::string& GetText() const { return _text; }

private:
    std::string _text;
    std::ostringstream _formatter;
    ZemLog::Listener _formerListener;
};
