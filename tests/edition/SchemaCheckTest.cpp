// The schema check, and the comparison of an outcome with reference arrays.

#include "ExplicitEditor.h"

namespace {

// The ports face each other at (5, 0) and (35, 0), so every repair must end in the same straight
// route. The check is run a second time to show that one pass settles it.
TEST(SchemaCheck, RepairsTheRoutesThatAreAtOddsWithTheirPorts)
{
    // Both ends are tested for place and for direction. A first segment that is off by 0.2 over
    // its length of 30 is reported with C, one that sets off backwards from 5 to 0 with A.
    const struct {
        Points points;
        const char* fault;
    } cases[] = {
        {{}, ""},
        {{{5, 0}}, "starting point 5"},
        {{{5.2, 0}, {35, 0}}, "starting point 5"},
        {{{5, 0}, {35, 0.2}}, "starting direction C 5"},
        {{{5, 0}, {0, 0}, {0, 9}, {30, 9}, {30, 0}, {35, 0}}, "starting direction A 5"},
        {{{5, 0}, {30, 0}}, "ending point 5"},
        {{{5, 0}, {9, 0}, {9, 9}, {35, 0}}, "ending direction C 5"},
    };
    for (const auto& [points, fault] : cases) {
        ExplicitEditor editor;
        editor.AddBaseSymbols();
        editor.AddRoute(points, kPortOfA, kPortOfB);
        // Traces go on only after the sheet is built, so the captured text comes from the check
        // alone.
        editor.EditSetDebugTraces(1, 0);
        EXPECT_TRUE(Mentions(OutputOf([&] { EXPECT_EQ(editor.CheckSchema().impacted, Ids{kRoute}); }), fault));
        OutputOf([&] { editor.EditSetDebugTraces(0, 0); });
        EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {35, 0}}));
        EXPECT_EQ(editor.CheckSchema().impacted, Ids{});
    }
}

TEST(SchemaCheck, AcceptsAStackedExitOnlyAtItsOwnOffset)
{
    for (const double stack : {3, -3}) {
        ExplicitEditor editor;
        editor.AddBaseSymbols(2);
        int route = 0;
        // The port stacks 2 ahead, so offset 3 calls for a second point at (5 + 2, 0 + 3) = (7,
        // 3), which is what the route has. With offset -3 the same points are wrong and the route
        // is reported.
        editor.EditAddRoute({{5, 0}, {7, 3}, {20, 3}}, 1, 2, 2, kPortOfA, 0, stack, 0, route);
        EXPECT_EQ(editor.CheckSchema().impacted, stack == 3 ? Ids{} : Ids{route});
    }
}

TEST(SchemaCheck, PartsRoutesThatRunTooClose)
{
    ExplicitEditor editor;
    const int first = editor.AddRoute({{0, 0}, {20, 0}, {20, 40}, {40, 40}}, 0, 0, 2);
    // The upright segments both lie at x 20 and overlap from y 10 to 40.
    const int second = editor.AddRoute({{0, 10}, {20, 10}, {20, 50}, {40, 50}}, 0, 0, 2);
    EXPECT_FALSE(editor.CheckSchema().impacted.IsEmpty());
    EXPECT_GE(std::abs(editor.PointsOf(first)[2].x - editor.PointsOf(second)[2].x), 1.9);
}

TEST(SchemaCheck, TellsWhichElementsCollide)
{
    const struct {
        const char* sheet;
        // A plain function pointer, so the lambdas below must not capture anything.
        void (*build)(ExplicitEditor&);
        bool collide;
    } cases[] = {
        {"a route wholly inside a symbol",
         [](ExplicitEditor& e) {
             // The route touches no side of the symbol, so looking for crossings with the contour
             // would not be enough.
             e.AddSymbol({0, 0}, 20);
             e.AddRoute({{-5, 0}, {5, 0}});
         },
         true},
        {"two routes crossing at right angles",
         [](ExplicitEditor& e) {
             e.AddRoute({{0, 0}, {10, 0}}, 0, 0, 2);
             e.AddRoute({{5, -5}, {5, 5}}, 0, 0, 2);
         },
         false},
        {"two routes side by side",
         [](ExplicitEditor& e) {
             e.AddRoute({{0, 0}, {10, 0}}, 0, 0, 2);
             e.AddRoute({{0, 1}, {10, 1}}, 0, 0, 2);
         },
         true},
        {"two routes that share their way out of a port",
         [](ExplicitEditor& e) {
             e.AddBaseSymbols();
             // Both routes run over the same stretch from x 5 to 15, which is accepted because
             // they leave the same port.
             e.AddRoute({{5, 0}, {15, 0}, {15, 20}}, kPortOfA, 0, 2);
             e.AddRoute({{5, 0}, {15, 0}, {15, -20}}, kPortOfA, 0, 2);
         },
         false},
    };
    for (const auto& [sheet, build, collide] : cases) {
        ExplicitEditor editor;
        build(editor);
        editor.EditSetDebugTraces(1, 0);
        // A collision does not fail the check: the result is S_OK in all cases, and only the trace
        // tells them apart.
        const std::string trace = OutputOf([&] { EXPECT_EQ(editor.CheckSchema().result, S_OK); });
        editor.EditSetDebugTraces(0, 0);
        EXPECT_EQ(Mentions(trace, " elements found in collision "), collide) << sheet;
    }
}

// Compares impacted elements with reference arrays. An entry opens with a header made of 900000,
// 1000 times the call number and the Id, so 903001 is element 1 in call 3; the coordinates of the
// route follow. Error entries use the same number negated, with Id 0 for the global error.
class Comparison : public ExplicitEditor, public testing::Test {
protected:
    using Values = std::vector<double>;

    /// Compares as the third call of a replay; answers what is printed.
    std::string Compare(const Ids& impacted, int mode, const Values& x, const Values& y, HRESULT expected)
    {
        return OutputOf(
            [&] { EXPECT_EQ(EditCompareRoute(0, 3, impacted, mode, index, x.data(), y.data()), expected); });
    }

    // Where the next comparison starts reading. It is carried from one Compare to the next within
    // a test, so the order of the calls decides which entry each one meets.
    int index = 0;
};

TEST_F(Comparison, PrintsArraysThatALaterRunIsCheckedAgainst)
{
    AddRoute({{0, 0}, {10, 1234.5678}});
    // Ids 0 and 99 belong to no element and are left out of the printed list.
    EXPECT_EQ(Compare({0, 1, 99}, 1, {}, {}, S_OK), "\n Impacted elements : R1 \ndouble RefX[3] = {903001,0,10};\n"
                                                    "double RefY[3] = {903001,0,1234.5678};\n");
    EXPECT_EQ(index, 0);

    // Four entries of three values, one for each comparison below: a match, a y-value match with x
    // off by 0.01, another element, and x off by 1.
    const Values x{903001, 0, 10, 903001, 0, 10.01, 903002, 0, 10, 903001, 0, 11};
    const Values y{903001, 0, 1234.5678, 903001, 0, 1234.5678, 903002, 0, 0, 903001, 0, 0};
    EXPECT_TRUE(Mentions(Compare({1}, 0, x, y, S_OK), "---Validation OK for element 1"));
    EXPECT_TRUE(Mentions(Compare({1}, 0, x, y, E_FAIL), "**ERROR element different from its reference  elt 1"));
    EXPECT_TRUE(Mentions(Compare({1}, 0, x, y, E_FAIL), "**ERROR elements list different from the reference"));
    // Mode 2 reports the difference like mode 0 but still answers S_OK, and it moves the index on
    // as well.
    EXPECT_TRUE(Mentions(Compare({1}, 2, x, y, S_OK), "**ERROR element different"));
    EXPECT_EQ(index, 12);
    EXPECT_TRUE(Mentions(Compare({}, 0, x, y, S_OK), " No impacted element"));
}

TEST_F(Comparison, AnotherModeOnlyNamesTheElementsAndTheFirstCaseStartsAfresh)
{
    AddRoute({{0, 0}, {10, 0}});
    index = 7;
    EXPECT_EQ(Compare({1}, 3, {}, {}, S_OK), "\n Impacted elements : R1 \n");
    EXPECT_EQ(index, 7);

    const Values x{900001, 0, 10};
    const Values y{900001, 0, 0};
    // Call 0 starts reading at 0 again whatever the index says. Going on from 7 would run past
    // these arrays of three values.
    const std::string printed =
        OutputOf([&] { EXPECT_EQ(EditCompareRoute(0, 0, {1}, 0, index, x.data(), y.data()), S_OK); });
    EXPECT_TRUE(Mentions(printed, "---Validation OK for element 1"));
    EXPECT_EQ(index, 3);
}

TEST_F(Comparison, ChecksErrorsAndWhoseTheyAre)
{
    AddBaseSheet();
    // Sliding an end that sits at a port is turned down with error 10, which is the global error
    // compared below.
    SlidePoint(kRoute, 1, {});
    // Each comparison takes four values: the global error and the error of one element. The second
    // set differs in both errors, the third names element 4 where 2 is impacted.
    const Values values{-903000, 10, -903002, 0, -903000, 12, -903002, 4, -903000, 10, -903004, 0};
    EXPECT_TRUE(Mentions(Compare({kPortOfA}, 0, values, values, S_OK),
                         "---Validation global error OK  10\n---Validation element error OK  elt 2 error 0"));
    EXPECT_TRUE(Mentions(Compare({kPortOfA}, 0, values, values, E_FAIL),
                         "**ERROR global error different from the reference 10\n**ERROR element error different"));
    EXPECT_TRUE(Mentions(Compare({kPortOfA}, 0, values, values, E_FAIL), "**ERROR elements list different"));
}

TEST_F(Comparison, TakesARouteAsItIsDrawn)
{
    // With these settings the crossing at x 5 shows in the compared points: the line stops at 4,
    // goes out to (6, 1) and (6, -1), returns to (6, 0) and runs on to 10.
    EditSetVisualizationParameters(1, 2, 1, 0);
    AddRoute({{0, 0}, {10, 0}});
    AddRoute({{5, -5}, {5, 5}});
    Move({}, {});
    EXPECT_TRUE(
        Mentions(Compare({1}, 1, {}, {}, S_OK), "{903001,0,4,6,6,6,10};\ndouble RefY[7] = {903001,0,0,1,-1,0,0};"));
}

} // namespace
