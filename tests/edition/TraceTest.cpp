/*
 * Compares the text that the editor prints while tracing with what a reader of a trace relies on:
 * entry and exit lines, calls written out as code that can be replayed, error texts, router
 * reports and the dump. Most tests hand a piece of code to TraceOf, which runs it on a prepared
 * sheet and captures only what that code prints. The environment switch is tested apart, over the
 * whole life of an editor, because it has to be set before the editor is made.
 */
#include "Fixture.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <set>

namespace {

/// Runs some code on the base sheet with all traces at a level.
template <class Code>
std::string TraceOf(int level, Code code)
{
    // The sheet is built before the traces are turned on and they are turned off after the
    // capture, so neither the building nor the end of the editor gets into the text.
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
    // The temporary editor is made, used and destroyed inside the capture, so the text runs from
    // the opening rule to the farewell line.
    const std::string output = OutputOf([] { Editor{}.AddRoute({{0, 0}, {10, 0.5}}); });
    // The environment belongs to the whole process; a switch left on would add replays to the
    // output of later tests.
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
    // kA is element 1, a symbol, so it is refused as a route. The points are empty, and the replay
    // therefore declares the list without filling it.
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
    // Makes the same move without traces, as the yardstick for the traced one. The points are
    // compared exactly, not with a tolerance, since tracing must not alter the computation at all.
    Editor untraced;
    untraced.AddBaseSheet();
    untraced.Move({kB}, Shift(0, 10));

    const std::string trace = TraceOf(2, [&](Editor& editor) {
        editor.Move({kB}, Shift(0, 10));
        EXPECT_EQ(editor.PointsOf(kRoute), untraced.PointsOf(kRoute));
    });
    // The first four numbers are the identity matrix and the last two the shift.
    EXPECT_TRUE(Mentions(trace, "double T[] = { 1 , 0 , 0 , 1 , 0 , 10 };"));
    EXPECT_TRUE(Mentions(
        trace, "----- ApplyMove OUTPUT -----\n HRESULT 0\n1 impacted elt 3 type 2\n2 impacted elt 5 type 1\n\n"));
    // Points are numbered from the id of their route: 5001 is 5 * 1000 + 1, the first point of
    // route 5.
    EXPECT_TRUE(Mentions(
        trace,
        "    --- Route 5  updated  PSt 2 PEd 4\n    Clear St 2 End 2 W 1\nElt 5001 x: 5 y: 0\nElt 5002 x: 20 y: 0\n"));
    // The router has a switch of its own, the second argument of EditSetDebugTraces, which TraceOf
    // leaves at 0; level 2 does not turn it on.
    EXPECT_FALSE(Mentions(trace, "AutoComputeRoute"));
}

TEST(Traces, TheCallsThatAnOperationMakesAreNotReplayed)
{
    // Both calls use other editing calls inside. Those may show their entry line, but written out
    // as code they would be carried out twice by whoever runs the replay.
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
    // -1 asks for every route, while kRoute + 1 is not the route that this move computes. The
    // level stays 0, so the choice of route works without it.
    for (const int route : {kRoute, -1, kRoute + 1}) {
        const std::string trace = TraceOf(0, [&](Editor& editor) {
            editor.EditSetDebugTraces(0, route);
            editor.Move({kB}, Shift(0, 10));
        });
        EXPECT_EQ(bool{Mentions(trace, "=====> AutoComputeRoute")}, route != kRoute + 1);
    }
}

using Call = std::function<void(Editor&)>;

TEST(Traces, ARefusedCallIsReplayedBeforeItsError)
{
    constexpr int kUnknown = 99;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    Ids impacted;
    ZemRawCollint diags;
    Points points;
    ZemListValZemMathVector2D directions;
    int id = 0;
    int error = 0;
    int segment = 1;
    // Each name must be spelled as in the replay, because it is searched for after
    // "EditionOperator.".
    const std::vector<std::pair<const char*, Call>> calls{
        {"EditAddSymbol",
         [&](Editor& editor) {
             // The assignment yields id itself, so the call gets it as its output argument, back
             // at 0 whatever an earlier call wrote.
             editor.EditAddSymbol(0, {}, kNaN, {}, {1, 0}, {0, 1}, id = 0);
         }},
        {"EditAddPort",
         [&](Editor& editor) {
             editor.EditAddPort(kUnknown, {}, {}, {1, 0}, {0, 1}, {}, {1, 0}, 0, id = 0);
         }},
        {"EditAddRoute",
         [&](Editor& editor) {
             editor.EditAddRoute({{0, 0}, {kNaN, 0}}, 1, 2, 2, 0, 0, 0, 0, id = 0);
         }},
        {"EditAddRouteExtremityText", [&](Editor& editor) { editor.EditAddRouteExtremityText(kUnknown, 1, 2); }},
        {"EditAddLineConstraint",
         [&](Editor& editor) {
             editor.EditAddLineConstraint(kUnknown, 1, {}, {1, 0}, id);
         }},
        {"EditAddPointConstraint", [&](Editor& editor) { editor.EditAddPointConstraint(kUnknown, 1, {}, id); }},
        {"EditSetLinkedSymbol",
         [&](Editor& editor) { editor.EditSetLinkedSymbol(kUnknown, kUnknown, id, impacted, diags); }},
        {"EditAddSelectedElement", [&](Editor& editor) { editor.EditAddSelectedElement(kUnknown); }},
        {"EditAddSelectedSegments", [&](Editor& editor) { editor.EditAddSelectedSegments(kUnknown, {}); }},
        {"EditDeleteSelection", [&](Editor& editor) { editor.EditDeleteSelection(); }},
        {"EditApplyMove", [&](Editor& editor) { editor.EditApplyMove(Shift(kNaN, 0), impacted, diags); }},
        {"EditCompleteRoute", [&](Editor& editor) { editor.EditCompleteRoute(kUnknown, 0, {}, id, error); }},
        {"EditDeleteElement", [&](Editor& editor) { editor.EditDeleteElement(kUnknown); }},
        {"EditDeleteConstraint", [&](Editor& editor) { editor.EditDeleteConstraint(kUnknown, impacted, diags); }},
        {"EditExtractExplitConstraints",
         [&](Editor& editor) { editor.EditExtractExplitConstraints(kUnknown, points, directions); }},
        {"EditApplySlidePoint",
         [&](Editor& editor) { editor.EditApplySlidePoint(kUnknown, 1, {}, impacted, diags, error); }},
        {"EditApplySlideSegment",
         [&](Editor& editor) { editor.EditApplySlideSegment(kUnknown, segment, {}, id, impacted, diags, error); }},
        {"EditApplySlideSymbol",
         [&](Editor& editor) {
             editor.EditApplySlideSymbol(kUnknown, {}, {1, 0}, impacted, diags, error);
         }},
        {"EditApplyInsertSymbol",
         [&](Editor& editor) { editor.EditApplyInsertSymbol(kUnknown, kRoute, {}, 0, 0, impacted, diags, error); }},
        {"EditApplyInvertSymbol",
         [&](Editor& editor) { editor.EditApplyInvertSymbol(kUnknown, 0, 0, impacted, diags, error); }},
        {"EditSplitRoute", [&](Editor& editor) { editor.EditSplitRoute(kUnknown, 1, 0, {}, id, impacted, diags); }},
        {"EditGetRouteConstraints",
         [&](Editor& editor) {
             Ids constraints;
             ZemRawCollint types, segments, vertices;
             editor.EditGetRouteConstraints(kUnknown, constraints, types, segments, vertices, points, directions);
         }},
        {"EditComputeTransformation",
         [&](Editor& editor) {
             Transformation transformation;
             editor.EditComputeTransformation({}, {1, 0}, {0, 1}, 0, kNaN, {kNaN, 0}, transformation);
         }},
        {"EditSetViewParameters", [&](Editor& editor) { editor.EditSetViewParameters(0, kNaN, 0, 0); }},
    };
    // These answer without an error text of their own; the others must write theirs after the replay.
    const std::set<std::string> silent{"EditAddSymbol",     "EditAddRoute",          "EditApplyMove",
                                       "EditDeleteElement", "EditSetViewParameters", "EditDeleteSelection"};
    for (const auto& [name, call] : calls) {
        const std::string trace = TraceOf(1, call);
        const std::size_t replay = trace.find(std::string("EditionOperator.") + name);
        const std::size_t error = trace.find(" ERROR ");
        EXPECT_NE(replay, std::string::npos) << name;
        // Checks both directions at once: a call in the set must print no error, and a call
        // outside it must print one.
        EXPECT_EQ(error == std::string::npos, silent.contains(name)) << name;
        if (error != std::string::npos) {
            // A missing replay fails here too, as npos is greater than any position.
            EXPECT_LT(replay, error) << name;
        }
    }
}

TEST(Traces, TheDumpZigzagsAcrossGapsAndMarksDeletedElements)
{
    Editor editor;
    editor.EditSetVisualizationParameters(1, 1, 1, 0);
    editor.AddRoute({{0, 0}, {20, 0}});
    editor.AddRoute({{5, -10}, {5, 10}});
    EXPECT_EQ(editor.EditDeleteElement(editor.AddRoute({{50, 50}, {60, 50}})), S_OK);
    editor.Move({}, {});

    // The cut route runs on a gap's width to the left of its way across, and comes back from its right.
    const std::string dump = editor.Dump();
    // The routes cross at {5, 0}. With a gap of 1 the second route stops at y = -1, steps aside to
    // x = 4, crosses to {6, 1} and returns to x = 5.
    EXPECT_TRUE(Mentions(dump, "Elt 2002 x: 5 y: -1\nElt 2003 x: 4 y: -1\nElt 2004 x: 6 y: 1\nElt 2005 x: 5 y: 1\n"));
    EXPECT_TRUE(Mentions(dump, "\n\n deleted object 3\n"));
}

} // namespace
