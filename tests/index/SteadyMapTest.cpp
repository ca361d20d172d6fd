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
    map.Reserve(1000);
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
            ASSERT_EQ(map.Erase(key), plain.erase(key) == 1) << step;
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
        // Room made for more while the map holds many brings them all over at once.
        if (step == 10'000) map.Reserve(4 * plain.size());
    }
    for (const auto& [key, value] : plain) {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(*map.Find(key), value) << key;
    }
    EXPECT_FALSE(map.Emplace(plain.begin()->first, -1));
    EXPECT_EQ(*map.Find(plain.begin()->first), plain.begin()->second);
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.Find(plain.begin()->first), nullptr);
    EXPECT_TRUE(map.Emplace(7, 3));
    EXPECT_EQ(KeysOf(map), std::vector<int>{7});
}

// Through a long run in which keys come and go, each for good, and the map holds about as many all along, it may hold
// every key that it holds, and tells that it holds none of most keys that left it long ago.
TEST(SteadyMap, TellsOfMostKeysThatItDoesNotHoldThatItHoldsNone)
{
    constexpr int kSteps = 200'000;
    constexpr std::size_t kHeld = 3000;
    // Enough for two takeovers, each after twice as many keys put in as it holds.
    constexpr int kLongAgo = 30'000;
    std::mt19937 random{11};
    SteadyMap<int, int> map;
    std::vector<int> held;
    std::vector<int> leftAt(kSteps, kSteps); // By key; as many for one held or not put in yet.
    int next = 0;
    auto shareMaybeHeld = [&](int step) {
        int maybe = 0;
        int count = 0;
        for (int key = 0; key < next; ++key) {
            if (leftAt[static_cast<std::size_t>(key)] > step - kLongAgo) continue;
            ++count;
            if (map.MayHold(key)) ++maybe;
        }
        return static_cast<double>(maybe) / std::max(count, 1);
    };
    for (int step = 0; step < kSteps; ++step) {
        if (held.size() < kHeld || random() % 2 == 0) {
            map[next] = step;
            held.push_back(next++);
        } else {
            const std::size_t leaving = random() % held.size();
            ASSERT_TRUE(map.Erase(held[leaving])) << step;
            leftAt[static_cast<std::size_t>(held[leaving])] = step;
            held[leaving] = held.back();
            held.pop_back();
        }
        if (step % 5000 == 0) {
            for (const int key : held) ASSERT_TRUE(map.MayHold(key)) << step << " " << key;
            for (int key = next; key < next + 20'000; ++key) ASSERT_FALSE(map.Find(key)) << key;
            EXPECT_LT(shareMaybeHeld(step), 0.25) << step;
        }
    }
}

} // namespace
