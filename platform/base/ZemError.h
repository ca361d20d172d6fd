#pragma once

#include "ZemExport.h"

#include <stdexcept>

/// Raised when the platform is misused, where the alternative would be undefined behaviour.
class ZEM_EXPORT ZemError : public std::logic_error {
public:
    using std::logic_error::logic_error;

    [[noreturn]] static void IndexOutOfRange(int index, int size);
    [[noreturn]] static void NullHandle(const char* interfaceName);
};
