#include "Fixture.h"

#include <cstdlib>

namespace {

/// Runs some code on the base sheet with all traces at a level.
template <class Code>
std::string TraceOf(int level, Code code)
{
    Editor editor;
    editor.AddBaseSheet();
    editor.EditSetDebugTraces(level, 0);
    const std::string output = OutputOf([&] { code(editor); });
    editor.EditSetDebugTraces(0, 0);
    return output;
}

std::string LifeOfAManager(const char* switchValue)
{
    setenv("SCHEMA_DEBUG_INPUT", switchValue, 1);
    const std::string output = OutputOf([] { Editor{}.AddRoute({{0, 0}, {10, 0.5}}); });
    unsetenv("SCHEMA_DEBUG_INPUT");
    return output;
}

TEST(Traces, TheEnvironmentTurnsTheReplayOn)
{
    EXPECT_EQ(LifeOfAManager("1"), "\n\n" + std::string(59, '=') + R"(
ZemOrvAutomaticEditionManager EditionOperator;
if(SUCCEEDED(hr))
{
ZemListValZemMathPoint2D Points;
double Rx[] = { 0 , 10 };
double Ry[] = { 0 , 0.5 };
ZemMathPoint2D Pt;
for(int i = 0; i < 2; i++)
{
Pt.SetCoord(Rx[i],Ry[i]);
Points.Append(Pt);
}
int Id = 0;
hr = EditionOperator.EditAddRoute(Points, 1 , 2 , 2 , 0 , 0 , 0 , 0 , Id);
}

 ==== delete edition manager
)");
    for (const char* other : {"2", "0", "", "yes"}) EXPECT_EQ(LifeOfAManager(other), "");
}

TEST(Traces, ARefusalPrintsItsEntryItsReplayAndItsError)
{
    EXPECT_EQ(TraceOf(1, [](Editor& editor) { editor.EditAddSelectedPoints(kA, {}); }),
              R"(=====> EditAddSelectedPoints 1
if(SUCCEEDED(hr))
{
ZemListOfInt Points;
hr = EditionOperator.EditAddSelectedPoints(1 , Points);
}

 ERROR invalid route 1
)");
}

TEST(Traces, QueriesAppearFromLevelTwo)
{
    const auto query = [](Editor& editor) { editor.PointsOf(kRoute); };
    EXPECT_EQ(TraceOf(1, query), "");
    EXPECT_EQ(TraceOf(2, query), "=====> EditGetElement 5\n<===== EditGetElement hr 0  type 1  nb pt 2\n");
}

TEST(Traces, AMoveReportsItsOutcomeAndTracingChangesNothing)
{
    Editor untraced;
    untraced.AddBaseSheet();
    untraced.Move({kB}, Shift(0, 10));

    const std::string trace = TraceOf(2, [&](Editor& editor) {
        editor.Move({kB}, Shift(0, 10));
        EXPECT_EQ(editor.PointsOf(kRoute), untraced.PointsOf(kRoute));
    });
    EXPECT_TRUE(Mentions(trace, "double T[] = { 1 , 0 , 0 , 1 , 0 , 10 };"));
    EXPECT_TRUE(Mentions(
        trace, "----- ApplyMove OUTPUT -----\n HRESULT 0\n1 impacted elt 3 type 2\n2 impacted elt 5 type 1\n\n"));
    EXPECT_TRUE(Mentions(
        trace,
        "    --- Route 5  updated  PSt 2 PEd 4\n    Clear St 2 End 2 W 1\nElt 5001 x: 5 y: 0\nElt 5002 x: 20 y: 0\n"));
    EXPECT_FALSE(Mentions(trace, "AutoComputeRoute"));
}

TEST(Traces, TheCallsThatAnOperationMakesAreNotReplayed)
{
    const std::string trace = TraceOf(1, [](Editor& editor) {
        editor.EditAddSelectionBox(Square(100));
        editor.Link(kPortOfA, kPortOfB);
    });
    EXPECT_TRUE(Mentions(trace, "EditionOperator.EditAddSelectionBox(Box);"));
    EXPECT_TRUE(Mentions(trace, "=====> EditApplyMove"));
    EXPECT_FALSE(Mentions(trace, "EditionOperator.EditAddSelectedElement"));
    EXPECT_FALSE(Mentions(trace, "EditionOperator.EditApplyMove"));
}

TEST(Traces, TheRouterIsTracedForTheRouteAskedFor)
{
    for (const int route : {kRoute, -1, kRoute + 1}) {
        const std::string trace = TraceOf(0, [&](Editor& editor) {
            editor.EditSetDebugTraces(0, route);
            editor.Move({kB}, Shift(0, 10));
        });
        EXPECT_EQ(bool{Mentions(trace, "=====> AutoComputeRoute")}, route != kRoute + 1);
    }
}

} // namespace
