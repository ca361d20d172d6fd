/*
 * Composes the messages for two kinds of misuse and throws them, so neither function returns.
 */
#include "ZemError.h"

#include <string>

void ZemError::IndexOutOfRange(int index, int size)
{
    throw ZemError{"index " + std::to_string(index) + " is outside a list of " + std::to_string(size) + " items"};
}

void ZemError::NullHandle(const char* interfaceName)
{
    throw ZemError{std::string{"use of a null handle to "} + interfaceName};
}
