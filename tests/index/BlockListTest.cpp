#include "building/BlockList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<int> ValuesOf(BlockList<int>& list)
{
    std::vector<int> values;
    for (auto at = list.begin(); at != list.end(); ++at) values.push_back(*at);
    return values;
}

// Random insertions, removals and cuts, thousands at a time so that blocks fill, split and empty, give the same
// list as a plain one, and the objects stay where they are.
TEST(BlockList, KeepsTheOrderAndTheObjectsOfAPlainList)
{
    std::mt19937 random{11};
    BlockList<int> list;
    std::vector<int> plain;
    std::vector<const int*> addresses;
    int next = 0;
    std::size_t longest = 0;
    for (int step = 0; step < 20'000; ++step) {
        const std::size_t size = plain.size();
        const unsigned kind = random() % 64;
        if (kind < 44 || size == 0) {
            // Mostly near the start, where a list without blocks would move the most.
            const std::size_t position = kind % 4 == 0 ? size : random() % (size / 4 + 1);
            auto object = std::make_unique<int>(next++);
            addresses.insert(addresses.begin() + static_cast<std::ptrdiff_t>(position), object.get());
            list.Insert(position, std::move(object));
            plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(position), next - 1);
        } else if (kind < 63) {
            const std::size_t position = random() % size;
            list.Erase(position);
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(position));
            addresses.erase(addresses.begin() + static_cast<std::ptrdiff_t>(position));
        } else {
            const std::size_t kept = size - std::min<std::size_t>(size, random() % 30);
            list.Truncate(kept);
            plain.resize(kept);
            addresses.resize(kept);
        }
        longest = std::max(longest, plain.size());
        ASSERT_EQ(list.Size(), plain.size()) << "at step " << step;
        if (step % 500 != 0 && step != 19'999) continue;
        ASSERT_EQ(ValuesOf(list), plain) << "at step " << step;
        for (std::size_t position = 0; position < plain.size(); position += 97) {
            ASSERT_EQ(&*list.At(position), addresses[position]) << position;
            if (position == 0) continue;
            auto before = list.At(position);
            EXPECT_EQ(*--before, plain[position - 1]);
        }
        EXPECT_TRUE(list.At(plain.size()) == list.end());
    }
    EXPECT_GT(longest, 1'000u) << "so that blocks are split";
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(list.begin() == list.end());
}

// A block whose objects have all gone is dropped, so that walking the list goes on to the next one.
TEST(BlockList, LeavesNoEmptyBlockBehind)
{
    BlockList<int> list;
    std::vector<int> plain;
    for (int value = 0; value < 600; ++value) {
        list.Append(std::make_unique<int>(value));
        if (value < 256 || value >= 512) plain.push_back(value);
    }
    for (int erased = 0; erased < 256; ++erased) list.Erase(256);
    EXPECT_EQ(ValuesOf(list), plain);
    EXPECT_EQ(*list.At(256), 512);
    for (int erased = 0; erased < 256; ++erased) list.Erase(0);
    EXPECT_EQ(*list.begin(), 512);
}

} // namespace
