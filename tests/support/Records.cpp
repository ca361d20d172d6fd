/*
 * Writes or checks a recorded text, depending on whether RECORD_GEOMETRY is set; any value counts,
 * even an empty one.
 */
#include "Records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void CheckWithRecord(const std::string& text, const std::string& path)
{
    if (std::getenv("RECORD_GEOMETRY")) {
        std::ofstream{path} << text;
        return;
    }
    std::ifstream recorded{path};
    // A missing record ends only this function, as ASSERT_TRUE merely returns; the calling test
    // goes on.
    ASSERT_TRUE(recorded) << path;
    std::istringstream found{text};
    constexpr int kMostShown = 5;
    int mismatches = 0;
    std::string expected, actual;
    for (int line = 1; std::getline(recorded, expected) && mismatches < kMostShown; ++line) {
        std::getline(found, actual);
        EXPECT_EQ(actual, expected) << path << ", line " << line;
        mismatches += actual != expected;
    }
    EXPECT_FALSE(std::getline(found, actual)) << path << " has fewer lines than found";
}
