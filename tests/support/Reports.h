#pragma once

#include "ZemLog.h"

#include <string>
#include <vector>

/// The kinds and texts of the assertion reports, as `Reports::Take` gives them.
inline const std::string kNullHandle = "ON POINTER : NULL handler";
inline const std::string kNullPointer = "ON POINTER : ";
inline const std::string kFalseCondition = "BOOL IS FALSE: ";

/// Collects the assertion reports made while it lives, and fails the test for any that were not taken.
class Reports {
public:
    using List = std::vector<std::string>;

    Reports();
    Reports(const Reports&) = delete;
    ~Reports();

    /// The reports made since the last call, each as "kind: text".
    List Take();

    /// Takes them, and says whether there were any.
    bool TakeAny() { return !Take().empty(); }

private:
    List _messages;
    ZemLog::Listener _former;
};
