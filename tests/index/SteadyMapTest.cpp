#include "building/SteadyMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

std::vector<int> KeysOf(const SteadyMap<int, int>& map)
{
    std::vector<int> keys;
    map.ForEachKey([&](int key) { keys.push_back(key); });
    std::ranges::sort(keys);
    return keys;
}

std::vector<int> KeysOf(const std::unordered_map<int, int>& map)
{
    std::vector<int> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    std::ranges::sort(keys);
    return keys;
}

// Keys put in, looked for and taken out at random, through many takeovers of a full table and with the former one
// still holding keys, give what a plain map gives, and each value stays where it is.
TEST(SteadyMap, HoldsWhatAPlainMapHoldsAsItGrowsAndShrinks)
{
    std::mt19937 random{5};
    SteadyMap<int, int> map;
    std::unordered_map<int, int> plain;
    std::unordered_map<int, const int*> addresses;
    for (int step = 0; step < 40'000; ++step) {
        // Growing for the first half, shrinking for the second.
        const unsigned kind = random() % 8;
        const int key = static_cast<int>(random() % 20'000);
        if (kind < (step < 20'000 ? 6u : 2u)) {
            int& value = map[key];
            if (const auto known = addresses.find(key); known != addresses.end()) {
                ASSERT_EQ(known->second, &value) << step;
            }
            value += step;
            plain[key] += step;
            addresses[key] = &value;
        } else if (kind < 7) {
            map.Erase(key);
            plain.erase(key);
            addresses.erase(key);
        } else {
            const int* found = map.Find(key);
            const auto known = plain.find(key);
            ASSERT_EQ(found != nullptr, known != plain.end()) << step;
            if (found) {
                ASSERT_EQ(*found, known->second) << step;
            }
        }
        ASSERT_EQ(map.Size(), plain.size()) << step;
        if (step % 1000 == 0) {
            ASSERT_EQ(KeysOf(map), KeysOf(plain)) << step;
        }
    }
    for (const auto& [key, value] : plain) {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(*map.Find(key), value) << key;
    }
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.Find(plain.begin()->first), nullptr);
    map[7] = 3;
    EXPECT_EQ(KeysOf(map), std::vector<int>{7});
}

} // namespace
