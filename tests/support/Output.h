/*
 * Captures what code prints, and words substring checks so that a failure shows the searched text.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

/// What a stretch of code prints on standard output.
template <class Code>
std::string OutputOf(Code code)
{
    testing::internal::CaptureStdout();
    code();
    return testing::internal::GetCapturedStdout();
}

inline testing::AssertionResult Mentions(const std::string& text, const std::string& passage)
{
    const bool found = text.find(passage) != std::string::npos;
    // The whole text follows either outcome, so a failed EXPECT_FALSE shows it too.
    return testing::AssertionResult{found} << '"' << passage << (found ? "\" is in:\n" : "\" is not in:\n") << text;
}
