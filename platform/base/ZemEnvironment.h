#pragma once

#include <cstdlib>

/// The value of an environment variable; null when it is not defined.
inline const char* ZemGetEnv(const char* name)
{
    return std::getenv(name);
}
