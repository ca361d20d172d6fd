/*
 * Replays the recorded lambdas and checks them against the scenarios they came from, then checks
 * that full traces leave the edits as they are. Lambdas and scenarios are paired by position
 * alone, so both must keep the same order and length. Each run gets an editor of its own, and runs
 * are compared by their Dump at the end and, for replays, by the text they trace.
 */
#include "Scenarios.h"

namespace {

using Replay = void (*)(ZemOrvAutomaticEditionManager&, HRESULT&);

// A lambda without captures converts to a plain function pointer, and the recorder ends each one
// with a comma, so its text can stand between these braces as it is.
const Replay kReplays[] = {
#include "Recording.inc"
};

TEST(Replay, RepeatsEachCallOnceAndGivesTheSameElements)
{
    // Stops the test on a mismatch, as the loop indexes Scenarios() by positions in kReplays and
    // would read past the end of a shorter span.
    ASSERT_EQ(std::size(kReplays), Scenarios().size());
    for (std::size_t index = 0; index < std::size(kReplays); ++index) {
        SCOPED_TRACE(testing::Message() << "scenario " << index);
        ExplicitEditor original;
        const std::string trace = Record(Scenarios()[index], original);

        Editor replayed;
        // Recorded lines that begin with if(SUCCEEDED(hr)) run only while this holds a success,
        // hence the start at S_OK.
        HRESULT result = S_OK;
        replayed.EditSetInputTraces();
        // Compares the whole text, including the outcomes and dumps that Statements() left out of
        // the recording, so a call with another result fails just as a missing or doubled one
        // does.
        EXPECT_EQ(OutputOf([&] { kReplays[index](replayed, result); }), trace);
        replayed.EditSetDebugTraces(0, 0);
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(replayed.Dump(), original.Dump());
    }
}

TEST(Replay, FullTracesChangeNothingAndWordEachOperationItsOwnWay)
{
    // Gathered over all scenarios, so a text below may come from whichever of them calls its
    // operation.
    std::string trace;
    for (const Scenario scenario : Scenarios()) {
        ExplicitEditor untraced;
        scenario(untraced);
        ExplicitEditor traced;
        trace += OutputOf([&] {
            traced.EditSetDebugTraces(2, 0);
            scenario(traced);
            traced.EditSetDebugTraces(0, 0);
        });
        EXPECT_EQ(traced.Dump(), untraced.Dump());
    }

    // The lines whose shape differs from the usual name, Id and result.
    for (const char* text : {
             "=====> EditAddLineConstraint  route 10 index 999\n",
             "<===== EditAddLineConstraint hr 0  oId 2\n",
             "=====> EditAddPointConstraint\n",
             "<===== EditAddPointConstraint hr 0  oId 8\n",
             "<===== EditAddRoute hr 0   5\n",
             "=====> EditAddSelectedElement 3 of type symbol\n",
             "<===== EditAddSelectedElementInternal hr 0  Id 3\n",
             "=====> EditApplyInvertSymbol symb 6 ports 7 , 8\n",
             "<===== EditInvertSymbol hr 0 error 0\n",
             "=====> EditApplyMove \n    Stacking mode 0\n    Add Route mode 0\n    Whole view mode 0\n"
             "    Set Link mode 0\n\n",
             "=====> EditApplySlideSymbol 6 pt 25, 0\n",
             "<===== EditApplySlidePoint hr 0 error 0\n",
             "=====> EditBuildOffsetSymbol 1 width 1\n",
             "<===== EditBuildOffsetSymbol  hr 0\n",
             "=====> EditCheckCollision elt1 ",
             "<===== EditCheckCollisionMonitor hr 0  diag 0\n",
             "<===== EditCheckSchema hr 0  modified elements ",
             "<===== EditCheckStacking hr 0   diag 0\n",
             "=====> EditCompleteRoute\n",
             "<===== EditCompleteRoute 0\n",
             "<===== EditComputeChamfer 0\n",
             "<===== EditDeleteChamfer 0\n",
             "<===== EditComputeElement hr 0 Error 0\n",
             "=====> EditComputeParallelCst  family 1 mode ",
             "<===== EditConstraintsDuplicate hr 0 CstDup ",
             "<===== EditCreateSelection hr 0  nb sel 1\n",
             "<===== EditDeleteElement hr 0 elt 6\n",
             "=====> EditDeleteSelection 1\n",
             "=====> EditStartTransaction 1\n",
             "<===== EditGetLimitSegments hr 0 Start ",
             "=====> EditInsertIntersection  Route ",
             "=====> EditIntersectSegments  w ",
             "=====> EditRetrieveOverlap  route ",
             "<===== EditRetrieveOverlap  hr 0\n",
             "=====> EditSetLinkedSymbol  ref 2  slave 4\n",
             "=====> EditTestInternal  ( ",
             "\n<===== EditSetCollisionMode\n",
         })
        EXPECT_TRUE(Mentions(trace, text));
}

} // namespace
