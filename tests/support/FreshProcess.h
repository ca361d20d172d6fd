#pragma once

#include <gtest/gtest.h>

/// Runs `check` in a new process that has loaded the library with an environment variable defined. The test fails
/// when an expectation in there does, or when its standard error does not match the regular expression `output`.
template <class Check>
void ExpectInFreshProcess(const char* variable, Check check, const char* output = "")
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv(variable, "0", 1);
    EXPECT_EXIT((check(), std::exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), output);
    unsetenv(variable);
}
