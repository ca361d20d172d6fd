#include "Scenarios.h"

namespace {

using Replay = void (*)(ZemOrvAutomaticEditionManager&, HRESULT&);

const Replay kReplays[] = {
#include "Recording.inc"
};

TEST(Replay, RepeatsEachCallOnceAndGivesTheSameElements)
{
    ASSERT_EQ(std::size(kReplays), Scenarios().size());
    for (std::size_t index = 0; index < std::size(kReplays); ++index) {
        SCOPED_TRACE(testing::Message() << "scenario " << index);
        ExplicitEditor original;
        const std::string trace = Record(Scenarios()[index], original);

        Editor replayed;
        HRESULT result = S_OK;
        replayed.EditSetInputTraces();
        EXPECT_EQ(OutputOf([&] { kReplays[index](replayed, result); }), trace);
        replayed.EditSetDebugTraces(0, 0);
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(replayed.Dump(), original.Dump());
    }
}

} // namespace
