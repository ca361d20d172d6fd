#include "building/ListRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

/// An item that the list had stands as its position then, a newcomer as its rank negated, from -1.
long ItemOf(ListRuns::Origin origin)
{
    return origin.isNewcomer ? -static_cast<long>(origin.index) - 1 : static_cast<long>(origin.index);
}

// Batches of up to a few hundred insertions and removals, anywhere, among neighbours going up or down, or at the ends,
// so that runs are cut, joined again and emptied, give the list that a plain one edited in turn gives, and tell where
// each item has gone.
TEST(ListRuns, RearrangesAListAsItsEditsOneAfterTheOtherDo)
{
    enum Pattern { Anywhere, GoingUp, GoingDown, AtTheEnds };
    std::mt19937 random{5};
    for (int batch = 0; batch < 800; ++batch) {
        const std::size_t size = batch % 9 == 0 ? 0 : random() % 300;
        const auto pattern = static_cast<Pattern>(batch % 4);
        std::vector<long> plain(size);
        std::iota(plain.begin(), plain.end(), 0L);
        ListRuns runs{size};
        std::size_t newcomers = 0;
        std::size_t near = random() % (size + 1);
        const int edits = static_cast<int>(random() % 300);
        for (int edit = 0; edit < edits; ++edit) {
            const bool isInsertion = plain.empty() || random() % 2 == 0;
            const std::size_t bound = plain.size() + (isInsertion ? 1 : 0);
            std::size_t position = 0;
            switch (pattern) {
            case Anywhere: position = random() % bound; break;
            case GoingUp: position = near + random() % 2; break;
            case GoingDown: position = near - std::min<std::size_t>(near, random() % 2); break;
            case AtTheEnds: position = random() % 2 == 0 ? 0 : bound - 1; break;
            }
            position = std::min(position, bound - 1);
            near = position;
            if (isInsertion) {
                ASSERT_EQ(runs.Insert(position), newcomers) << "at edit " << edit;
                plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(position), -static_cast<long>(++newcomers));
            } else {
                const long item = plain[position];
                ASSERT_EQ(ItemOf(runs.At(position)), item) << "at edit " << edit;
                ASSERT_EQ(ItemOf(runs.Erase(position)), item) << "at edit " << edit;
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(position));
            }
            ASSERT_EQ(runs.Size(), plain.size());
        }
        SCOPED_TRACE(testing::Message() << "batch " << batch << " of " << edits << " edits");
        std::vector<long> items(size);
        std::iota(items.begin(), items.end(), 0L);
        const auto newcomer = [](std::size_t rank) { return -static_cast<long>(rank) - 1; };
        runs.Rearrange(items, newcomer);
        ASSERT_EQ(items, plain);
        const ListRuns::Placement placed = runs.Placed();
        ASSERT_EQ(placed.Newcomers().size(), newcomers);
        // The positions from 1 of those that stay, in a mixed order, among numbers below 1 that stay as they are.
        std::vector<int> moved{-1, 0};
        std::vector<int> expected{-1, 0};
        std::size_t staying = 0;
        for (std::size_t original = 0; original < size; ++original) {
            const std::size_t position = placed.PositionOf(original);
            if (position == ListRuns::kGone) continue;
            ++staying;
            ASSERT_LT(position, plain.size());
            EXPECT_EQ(plain[position], static_cast<long>(original));
            moved.push_back(static_cast<int>(original) + 1);
            expected.push_back(static_cast<int>(position) + 1);
        }
        std::ranges::reverse(moved.begin() + static_cast<std::ptrdiff_t>(moved.size()) / 2, moved.end());
        std::ranges::reverse(expected.begin() + static_cast<std::ptrdiff_t>(expected.size()) / 2, expected.end());
        placed.Move(moved, 1);
        EXPECT_EQ(moved, expected);
        for (std::size_t rank = 0; rank < newcomers; ++rank) {
            const std::size_t position = placed.Newcomers()[rank];
            if (position == ListRuns::kGone) continue;
            ++staying;
            ASSERT_LT(position, plain.size());
            EXPECT_EQ(plain[position], newcomer(rank));
        }
        EXPECT_EQ(staying, plain.size());
    }
}

} // namespace
