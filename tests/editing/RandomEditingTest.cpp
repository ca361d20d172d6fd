// Random editing runs on a real view. VANDREL_SEEDS chooses other runs: "17" for one, or "1-4000" for a million steps;
// VANDREL_STEPS sets the steps of each run.

#include "Player.h"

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
