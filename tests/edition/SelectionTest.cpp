/*
 * Checks which elements and route points a selection takes in, by boiling the editor's trace down
 * to a short string. SelectionOf works on a copy of the editor, so a test can look at a selection
 * and go on building it. In the fixture, symbols A and B with their ports take Ids 1 to 4, and a
 * route with six points takes 5.
 */
#include "Fixture.h"

#include <sstream>

namespace {

/// The selection in short, as a move would find it: "S1 I2 I5:1:2" for selected 1, impacted 2, and 5 with two points.
std::string SelectionOf(Editor editor)
{
    // The selection is printed when a level is deleted, so a level is made just for that purpose.
    editor.EditCreateSelection();
    editor.EditSetDebugTraces(1, 0);
    std::istringstream dump{OutputOf([&] {
        editor.EditDeleteSelection();
        editor.EditSetDebugTraces(0, 0);
    })};

    std::string brief;
    // Reads word by word: "Selected" or "Impacted" opens an entry with its initial, and the
    // numbers after "element" and "Point" are added to it. Other words are skipped.
    for (std::string word, number; dump >> word;) {
        if (word == "Selected" || word == "Impacted") brief += (brief.empty() ? "" : " ") + word.substr(0, 1);
        if (word == "element" && dump >> number) brief += number;
        if (word == "Point" && dump >> number) brief += ":" + number;
    }
    return brief;
}

class SelectionTest : public testing::Test {
protected:
    SelectionTest()
    {
        editor.AddBaseSymbols();
        editor.AddRoute({{5, 0}, {7, 0}, {7, 20}, {30, 20}, {30, 0}, {35, 0}}, kPortOfA, kPortOfB);
    }

    Editor editor;
};

TEST_F(SelectionTest, ASymbolBringsItsPortsAndTheRoutePointsNextToThem)
{
    Editor other = editor;
    editor.EditAddSelectedElement(kA);
    other.EditAddSelectedElement(kB);

    // The first segment is just the exit stub, the last one is longer.
    EXPECT_EQ(SelectionOf(editor), "S1 I2 I5:1:2:3");
    EXPECT_EQ(SelectionOf(other), "S3 I4 I5:5:6");
}

TEST_F(SelectionTest, OnlyARouteRisesFromImpactedToSelected)
{
    // The port was already impacted through its symbol and stays so when it is added itself. The
    // route turns into S5 and keeps the points 5 and 6 that B brought.
    for (const int id : {kB, kPortOfB, kRoute}) editor.EditAddSelectedElement(id);
    EXPECT_EQ(SelectionOf(editor), "S3 I4 S5:5:6");
}

TEST_F(SelectionTest, IgnoresIndicesOutOfRangeAndRefusesBadIds)
{
    // The route has five segments, so 6 and 0 are skipped without failing the call. Segments 2 and
    // 3 give points 2 to 4, and the next call adds point 6 just once.
    EXPECT_EQ(editor.EditAddSelectedSegments(kRoute, {2, 3, 6, 0}), S_OK);
    EXPECT_EQ(editor.EditAddSelectedPoints(kRoute, {7, -1, 6, 6}), S_OK);
    EXPECT_EQ(editor.EditAddSelectedPoints(kA, {1}), E_FAIL);
    EXPECT_EQ(editor.EditAddSelectedSegments(0, {1}), E_FAIL);
    EXPECT_EQ(editor.EditAddSelectedElement(6), E_FAIL);
    EXPECT_EQ(SelectionOf(editor), "S5:2:3:4:6");
}

TEST_F(SelectionTest, LevelsNest)
{
    editor.EditAddSelectedElement(kA);
    editor.EditCreateSelection();
    editor.EditAddSelectedElement(kWholeView);
    // Point 4 is missing because it is next to neither symbol's end of the route.
    EXPECT_EQ(SelectionOf(editor), "S1 I2 I5:1:2:3:5:6 S3 I4");

    editor.EditDeleteSelection();
    EXPECT_EQ(SelectionOf(editor), "S1 I2 I5:1:2:3");
    editor.MoveSelection(Shift(0, 3));
    EXPECT_TRUE(Near(editor.AnchorOf(kB), {40, 0})) << "the whole view is no longer selected";

    // The level made above is already gone, so these two calls go past it; an empty selection is
    // left.
    editor.EditDeleteSelection();
    editor.EditDeleteSelection();
    EXPECT_EQ(SelectionOf(editor), "");
}

TEST_F(SelectionTest, TheDumpNamesNoTypeForAnElementDeletedSinceItWasAdded)
{
    editor.EditAddSelectedElement(kRoute);
    editor.EditAddSelectedElement(kA);
    editor.EditCreateSelection();
    // Deleting the element does not take its entry out of the selection, so the dump meets an Id
    // without an element.
    ASSERT_EQ(editor.EditDeleteElement(kRoute), S_OK);

    editor.EditSetDebugTraces(1, 0);
    const std::string dump = OutputOf([&] { editor.EditDeleteSelection(); });
    editor.EditSetDebugTraces(0, 0);
    EXPECT_TRUE(Mentions(dump, "\n Selected element 5 of type  Selected element 1 of type symbol\n"));
    EXPECT_FALSE(Mentions(dump, "Point"));
}

TEST_F(SelectionTest, ABoxTakesWhatHasAPointInIt)
{
    Editor other = editor;
    // Only point 4 at (30, 20) lies in this box; its neighbours 3 and 5 come along. The other box
    // holds no more than the corner of B at (45, 5), which is enough to select B.
    editor.EditAddSelectionBox({{25, 15}, {35, 15}, {35, 25}, {25, 25}});
    other.EditAddSelectionBox({{44, 4}, {50, 4}, {50, 9}, {44, 9}});

    EXPECT_EQ(SelectionOf(editor), "S5:3:4:5");
    EXPECT_EQ(SelectionOf(other), "S3 I4 I5:5:6");
}

TEST_F(SelectionTest, ARouteAtASharedStackingPortBringsTheOthers)
{
    const int port = editor.AddPort(kA, {-5, 0}, -kX, 2);
    const int first = editor.AddRoute({{-5, 0}, {-20, 0}, {-20, 9}}, port);
    editor.AddRoute({{-30, -9}, {-30, 0}, {-5, 0}}, 0, port);

    // Point 1 is the end at the shared port. Through the port the other route comes in with its
    // own last two points.
    editor.EditAddSelectedPoints(first, {1});
    EXPECT_EQ(SelectionOf(editor), "S7:1:2 I6 I8:2:3");
}

TEST_F(SelectionTest, ASymbolThatAStackBroughtInStillMovesWhenItIsSelected)
{
    const int stacking = editor.AddPort(kB, {0, -5}, -kY, 2);
    for (const double x : {-2, 2}) editor.AddRoute({}, stacking, editor.AddPort(kA, {x, -5}, -kY));
    editor.Move({}, {});
    Editor other = editor;

    // A is added first, and its routes lead to the stacking port of B. B is thus already present
    // as impacted when its own turn comes, and must still follow the shift.
    editor.Move({kA, kB}, Shift(0, 7));
    EXPECT_TRUE(Near(editor.AnchorOf(kB), {40, 7}));
    other.Move({kWholeView}, Transformation{{kY, -kX}, {}});
    EXPECT_TRUE(Near(other.PlacementOf(kB), {{kY, -kX}, {0, 40}}));
}

} // namespace
