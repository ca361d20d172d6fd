// Random editing runs on a real view. VANDREL_SEEDS chooses other runs: "17" for one, or "1-4000" for a million steps;
// VANDREL_STEPS sets the steps of each run.

#include "Player.h"
#include "support/Records.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr int kStepsPerRun = 250;

int ChosenSteps()
{
    const char* choice = std::getenv("VANDREL_STEPS");
    int steps = kStepsPerRun;
    if (choice && std::sscanf(choice, "%d", &steps) != 1) steps = kStepsPerRun;
    return std::max(steps, 0);
}

std::pair<unsigned, unsigned> ChosenSeeds()
{
    const char* choice = std::getenv("VANDREL_SEEDS");
    unsigned first = 1;
    unsigned last = 4;
    if (choice && std::sscanf(choice, "%u-%u", &first, &last) == 1) last = first;
    return {first, last};
}

} // namespace

TEST(RandomEditing, KeepsTheSheetSound)
{
    const auto [first, last] = ChosenSeeds();
    const int steps = ChosenSteps();
    for (unsigned seed = first; seed <= last; ++seed) EXPECT_TRUE(Player{seed}.Play(steps));
}

// A run in a view of scale 2 and data version 1, where ungrouping would part a route from its end.
TEST(RandomEditing, PlaysNoUngroupingWhereTheReadmeSaysThatRoutesPart)
{
    EXPECT_TRUE(Player{101007}.Play(kStepsPerRun));
}

// Runs on sheets of ports as old documents hold them, each its own connection point, beside the ports of the present
// kind that the runs add and those that they upgrade.
TEST(RandomEditing, KeepsASheetOfOldPortsSound)
{
    const auto [first, last] = ChosenSeeds();
    for (unsigned seed = first; seed <= last; ++seed) EXPECT_TRUE(Player(seed, true).Play(ChosenSteps()));
}

// The routes after each edit of some runs, bit for bit: the first runs, and runs in which the way the router tells a
// candidate that repeats an earlier one decides some routes. A change meant only to make routing faster, which routes
// otherwise, shows here. The record was written by this test with RECORD_GEOMETRY=1 in its environment; a change that
// is meant to move routes writes it anew, and says why in its message.
TEST(RandomEditing, GivesTheRecordedRoutes)
{
    constexpr unsigned kRecordedSeeds[] = {1, 2, 3, 4, 17, 84, 93, 113, 152};
    std::string found;
    for (const unsigned seed : kRecordedSeeds) {
        Player player{seed};
        ASSERT_TRUE(player.Play(kStepsPerRun));
        const std::vector<std::uint64_t>& digests = player.RouteDigests();
        for (std::size_t edit = 0; edit < digests.size(); ++edit) {
            char line[64];
            std::snprintf(line, sizeof line, "seed %u, edit %zu: %016" PRIx64 "\n", seed, edit + 1, digests[edit]);
            found += line;
        }
    }
    CheckWithRecord(found, RECORDED_ROUTES);
}
