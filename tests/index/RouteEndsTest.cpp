#include "building/RouteEnds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

std::vector<int> EndsIn(const RouteEnds& ends, RouteEnds::Cell cell)
{
    std::vector<int> found;
    ends.ForEachIn(cell, [&](int end) { found.push_back(end); });
    std::ranges::sort(found);
    return found;
}

// Ends put in cells, moved and taken out at random, through many takeovers of the table with the former one still
// holding ends, and through a clear and room made while it holds many, are found in their cells and nowhere else, each
// once; so are those of a copy, which the changes after it leave as it was.
TEST(RouteEnds, FindsEachEndInItsCellAlone)
{
    constexpr int kEnds = 6000;
    constexpr int kSide = 40;
    std::mt19937 random{3};
    RouteEnds ends;
    std::map<int, RouteEnds::Cell> plain;
    const auto cellAt = [](int index) { return RouteEnds::Cell{index % kSide - 20.0, index / kSide * 1.0}; };
    const auto checkOf = [&](const RouteEnds& checked, const std::map<int, RouteEnds::Cell>& held, int step) {
        for (int index = 0; index < kSide * kSide; ++index) {
            std::vector<int> expected;
            for (const auto& [end, cell] : held)
                if (cell == cellAt(index)) expected.push_back(end);
            ASSERT_EQ(EndsIn(checked, cellAt(index)), expected) << step << " " << index;
        }
    };
    const auto check = [&](int step) { checkOf(ends, plain, step); };
    RouteEnds copy;
    std::map<int, RouteEnds::Cell> copied;
    for (int step = 0; step < 30'000; ++step) {
        // Growing for the first part, shrinking after it.
        const int end = static_cast<int>(random() % kEnds);
        const RouteEnds::Cell cell = cellAt(static_cast<int>(random() % (kSide * kSide)));
        if (random() % 8 < (step < 20'000 ? 6u : 2u)) {
            ends.Add(end, cell);
            plain[end] = cell;
        } else {
            ends.Remove(end);
            plain.erase(end);
        }
        if (step % 5000 == 0) check(step);
        if (step == 12'000) ends.Reserve(4 * plain.size());
        if (step == 15'000) {
            copy = ends;
            copied = plain;
        }
    }
    check(-1);
    checkOf(copy, copied, -1);
    ends.Clear();
    plain.clear();
    check(-2);
    ends.Add(5, cellAt(7));
    ends.Add(5, cellAt(7));
    ends.Remove(9);
    EXPECT_EQ(EndsIn(ends, cellAt(7)), std::vector<int>{5});
}

} // namespace
