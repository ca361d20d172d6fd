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
        std::vector<long> originals(size);
        std::iota(originals.begin(), originals.end(), 0L);
        const auto newcomer = [](std::size_t rank) { return -static_cast<long>(rank) - 1; };
        ASSERT_EQ(runs.Rearranged<long>(originals, newcomer), plain);
        const ListRuns::Positions placed = runs.Placed();
        ASSERT_EQ(placed.ofOriginals.size(), size);
        ASSERT_EQ(placed.ofNewcomers.size(), newcomers);
        std::size_t staying = 0;
        for (const auto* positions : {&placed.ofOriginals, &placed.ofNewcomers})
            for (std::size_t item = 0; item < positions->size(); ++item) {
                const std::size_t position = (*positions)[item];
                if (position == ListRuns::kGone) continue;
                ++staying;
                ASSERT_LT(position, plain.size());
                EXPECT_EQ(plain[position], positions == &placed.ofOriginals ? static_cast<long>(item) : newcomer(item));
            }
        EXPECT_EQ(staying, plain.size());
    }
}

} // namespace
