#include "ZemOrvAutomaticRouting/SteadyList.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

using routing::SteadyList;

/// Large enough that a list of a few thousand is no longer short, and brings its items over to a larger room.
struct Item {
    int value = 0;
    std::array<int, 15> rest{};

    bool operator==(const Item&) const = default;
};

std::vector<Item> ItemsOf(const SteadyList<Item>& list)
{
    return {list.begin(), list.end()};
}

// Items appended a few at a time and now and then many at once, through many moves to a larger room, with items
// written over anywhere, among them those already brought over, the last ones dropped, and copies and moves made on
// the way: the list always holds what a plain list holds, and so do its copies.
TEST(SteadyList, HoldsWhatAPlainListHoldsAsItGrows)
{
    std::mt19937 random{11};
    const auto between = [&](int low, int high) { return std::uniform_int_distribution{low, high}(random); };
    const auto itemsOf = [&](int count) {
        std::vector<Item> items(static_cast<std::size_t>(count));
        for (Item& item : items) item.value = between(-1000, 1000);
        return items;
    };
    SteadyList<Item> list;
    std::vector<Item> plain;
    for (int step = 0; step < 10'000; ++step) {
        const int action = between(0, 99);
        if (action < 60) {
            const std::vector<Item> items = itemsOf(between(0, 6));
            list.Append(items);
            plain.insert(plain.end(), items.begin(), items.end());
        } else if (action == 60 && between(0, 20) == 0) {
            // More than the room holds, while it is small.
            const std::vector<Item> items = itemsOf(between(1, std::max(1, 2000 - static_cast<int>(plain.size()))));
            list.Append(items);
            plain.insert(plain.end(), items.begin(), items.end());
        } else if (action < 90 && !plain.empty()) {
            // Mostly among the first ones, which are the first brought over.
            const int offset = between(0, between(0, 1) == 0 ? std::min(50, static_cast<int>(plain.size()) - 1)
                                                             : static_cast<int>(plain.size()) - 1);
            const std::vector<Item> items = itemsOf(between(1, static_cast<int>(plain.size()) - offset));
            list.Write(static_cast<std::size_t>(offset), items);
            std::ranges::copy(items, plain.begin() + offset);
        } else if (action < 93) {
            // Copied whole, and now and then given room for as many or a few more.
            SteadyList<Item> copy{list};
            if (between(0, 1) == 0) copy.SetRoom(plain.size() + static_cast<std::size_t>(between(0, 50)));
            ASSERT_EQ(ItemsOf(copy), plain) << "step " << step;
            copy.Append(itemsOf(3));
            list = between(0, 1) == 0 ? copy : std::move(copy);
            plain = ItemsOf(list);
        } else if (action < 94) {
            list.reserve(plain.size() + static_cast<std::size_t>(between(0, 100)));
        } else if (action < 95) {
            const std::size_t kept = plain.size() - std::min(plain.size(), static_cast<std::size_t>(between(0, 40)));
            list.Truncate(kept);
            plain.resize(kept);
        }
        ASSERT_EQ(list.size(), plain.size()) << "step " << step;
        if (step % 16 == 0) {
            ASSERT_EQ(ItemsOf(list), plain) << "step " << step;
        }
    }
    EXPECT_EQ(ItemsOf(list), plain);
}

} // namespace
