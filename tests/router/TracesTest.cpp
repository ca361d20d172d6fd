/*
 * Runs whole scenes through the router and compares the text it prints with literal excerpts.
 * TraceOf sets the trace level on a copy of a scene and captures what a complete Route() prints,
 * from the input calls to the final AutoGetRoute. The tests built on it cover the level at which a
 * line appears, the replay of calls as source text, and the table dumps. The self-check test
 * instead captures AutoCheckRoute alone, after the route has been computed. Spaces and line breaks
 * in the expected strings are part of what is checked.
 */
#include "Scene.h"
#include "support/Output.h"

namespace {

// The wall spans the straight line between the ends, so the route has to leave y = 0. With the box
// clearance of 1 it passes at a distance of 11, which makes its length 100 + 11 + 11 = 122, the
// figure used in the self-check below.
const Scene kAroundWall{{{0, 0}, kRight}, {{100, 0}, kLeft}, {Box(40, -10, 60, 10)}};
const Scene kLooping{{{0, 8}, kDown}, {{1, 8}, kLeft}};

std::string TraceOf(Scene scene, int level)
{
    // The scene is taken by value, so the level can be set without touching the shared constants.
    // GiveTo passes the level on before any other input, which is why the input calls are traced
    // as well.
    scene.traceLevel = level;
    return OutputOf([&] { scene.Route(); });
}

TEST(RouterTraces, EachLevelAddsOperations)
{
    const Scene bundle{.start = {{0, 0}, kRight}, .end = {{-20, 30}, kLeft}, .modes = {kParallel}, .width = 2};
    const Scene staircase{{{40, 17}, kRight}, {{38, 16}, kLeft}};
    // The ends are 3 apart, less than their two clearances of 2 together, which leads to the short
    // straight line expected below.
    const Scene facing{{{0, 0}, kRight}, {{3, 0}, kLeft}, {Box(-9, -5, 0, 5), Box(3, -5, 12, 5)}};
    Scene alongRoute{.start = {{0, 0}, kRight}, .end = {{40, 20}, kLeft}, .refRoutes = {{{20.5, -10}, {20.5, 30}}}};
    alongRoute.modes = {kComplete};
    // Level 0 prints nothing, even for the scene whose optimization fails.
    EXPECT_EQ(TraceOf(kAroundWall, 0) + TraceOf(kLooping, 0), "");
    // Each level is the lowest one at which its line appears: the loop looks for the line there
    // and for its absence one level below. Moving a trace to another level therefore means
    // changing the number here. The scenes are held by reference, so they must outlive the table.
    const struct {
        const Scene& scene;
        int level;
        const char* line;
    } cases[] = {
        {kAroundWall, 1, "<===== AutoSetGrid\n"},
        {kAroundWall, 1, "\n=====> AutoSetInputParameters \n"},
        {kAroundWall, 1, "\n<===== AutoSetInputParameters \n"},
        {kAroundWall, 1, "\n=====> AutoSetBoundingBox   box clearance 1\n"},
        {kAroundWall, 1, "\n<===== AutoSetBoundingBox \n"},
        {kAroundWall, 1, "\n=====> AutoComputeRoute \n"},
        {kAroundWall, 1, "\n=====> AutoComputeAllSegments route 1\n"},
        {kAroundWall, 1, "\n<===== AutoComputeAllSegments hr 0 Error 0\n"},
        {kAroundWall, 1, "\n=====> AutoCleanCollision\n"},
        {kAroundWall, 1, "\n=====> AutoCheckCollision  route 1\n"},
        {kAroundWall, 1, "\n<===== AutoCheckCollision hr 0   Index Point 1\n"},
        {kAroundWall, 1, "=====> AutoAddNewRoutes from 1 seg 1 pt ( 39 , 0 )\n"},
        {kAroundWall, 1, "\n<===== AutoAddNewRoutes hr 0\n"},
        {kAroundWall, 1, "\n=====> AutoOptimizeSegments  route 2\n"},
        {kAroundWall, 1, "\n<===== AutoOptimizeSegments hr 0 Error 0\n"},
        {kAroundWall, 1, "\n=====> AutoSnapPoint 0\n<===== AutoSnapPoint \n"},
        {kAroundWall, 1, "<===== AutoCleanCollision hr 0 Error 0  route 2\n"},
        {kAroundWall, 1, "<===== AutoComputeRoute  route hr 0 Error 0 route 2\n"},
        {kAroundWall, 1, "\n=====> AutoGetRoute 2 offset 0\n"},
        {kAroundWall, 1, "\n<===== AutoGetRoute hr 0\n"},
        {alongRoute, 1, "=====> AutoSetCompleteMode \nif(SUCCEEDED(hr))\n"},
        {alongRoute, 1, "\n=====> AutoSetRefRoute \n<===== AutoSetRefRoute \n"},
        {bundle, 1,
         "=====> AutoSetParallelRoutes \nhr = AutoRouting.AutoSetParallelRoutes();\n"
         "<===== AutoSetParallelRoutes \n"},
        {bundle, 1, "\n=====> AutoRouteOffset  offset -2\n"},
        {bundle, 1, "\n=====> AutoRouteOffset  offset 4\n"},
        {bundle, 1, "\n<===== AutoRouteOffset hr 0 Error 0\n"},
        {facing, 1, "\n<===== AutoComputeRoute short straight line\n"},
        {kAroundWall, 2, "\n=====> AutoOptimizeRoute  route 1\n"},
        {kAroundWall, 2, "\n<===== AutoOptimizeRoute hr 0 Error 0\n"},
        {kAroundWall, 2, "\n=====> AutoCleanUTurn route 2  ind pt 3\n<===== AutoCleanUTurn hr 0\n"},
        {kAroundWall, 2, "\n=====> AutoCleanStep route 2  ind pt 2\n<===== AutoCleanStep hr 0\n"},
        {kAroundWall, 2, "\n<===== AutoComputeSegments hr 0\n"},
        {staircase, 2, "\n=====> AutoCleanStair route 2  ind pt 3\n"},
        {staircase, 2, "\n<===== AutoCleanStair hr 0\n"},
        {staircase, 2, "\n=====> AutoCheckBBox\n New Route to check \nElt 2001 x: "},
        {staircase, 2, "\n<===== AutoCheckBBox hr 0   valid 1\n"},
        {kAroundWall, 3, "\n=====> AutoComputeSegments\n"},
        {kAroundWall, 3, "=====> AutoTestInternalPoint ( 0 , 0 ) with Box 1 init 0\n"},
        {kAroundWall, 3, "\n<===== AutoTestInternalPoint hr 0   Valid 1\n"},
        {kAroundWall, 3,
         "\n=====> AutoGetParallelRoute  offset 1 nbpt 4 closed 1\n<===== AutoGetParallelRoute  nbpt 4\n"},
        {kAroundWall, 4, "=====> AutoIntersectSegments \n"},
        {kAroundWall, 7, "\n ======== OUTPUT GetRoute ========\n\n"},
    };
    for (const auto& [scene, level, line] : cases) {
        EXPECT_TRUE(Mentions(TraceOf(scene, level), line));
        EXPECT_FALSE(Mentions(TraceOf(scene, level - 1), line)) << line;
    }
}

TEST(RouterTraces, AFailurePrintsItsExitLineAtAnyLevel)
{
    // The exit line of AutoOptimizeRoute normally needs level 2, as the table above shows, but a
    // failure prints it at level 1. The number -2147467259 is E_FAIL as a signed decimal.
    EXPECT_TRUE(Mentions(TraceOf(kLooping, 1), " ERROR loop starting on first point \n"
                                               "<===== AutoOptimizeRoute hr -2147467259 Error 3\n"));
}

TEST(RouterTraces, ReplaysTheCallsAsSourceText)
{
    Scene scene = kAroundWall;
    // A direction that is not of unit length shows that the trace prints the vector as given, and
    // 8.5 shows that fractions survive.
    scene.start.direction = {3, 0};
    scene.handles = {{{7, 99}, kUp}, {{8.5, 30}, kRight}};
    scene.modes = {kImplicit};
    const std::string trace = TraceOf(scene, 1);
    // The blocks follow the order of calls in GiveTo: modes, grid, input parameters. Some lines
    // end in a space, as after AutoSetImplicitMode, so an editor that strips trailing spaces
    // breaks this test.
    EXPECT_TRUE(Mentions(trace, R"(=====> AutoSetImplicitMode 
if(SUCCEEDED(hr))
{
hr = AutoRouting.AutoSetImplicitMode();
}

<===== AutoSetGrid
if(SUCCEEDED(hr)) hr = AutoRouting.AutoSetGrid ( 0 );

=====> AutoSetInputParameters 
if(SUCCEEDED(hr))
{
ZemMathPoint2D Start( 0 , 0 );
ZemMathVector2D StartDir( 3 , 0 );
ZemMathPoint2D End( 100 , 0 );
ZemMathVector2D EndDir( -1 , 0 );
ZemListValZemMathPoint2D HandlePoints;
ZemListValZemMathVector2D HandleDir;
double Hx[] = { 7 , 8.5 };
double Hy[] = { 99 , 30 };
double Hdx[] = { 0 , 1 };
double Hdy[] = { 1 , 0 };
ZemMathPoint2D Pt;
ZemMathVector2D V;
for(int i = 0; i < 2; i++)
{
Pt.SetCoord(Hx[i],Hy[i]);
HandlePoints.Append(Pt);
V.SetCoord(Hdx[i],Hdy[i]);
HandleDir.Append(V);
}
hr = AutoRouting.AutoSetInputParameters(Start, StartDir, End, EndDir, HandlePoints, HandleDir, 2, 2, 1);
}

)"));
    EXPECT_TRUE(Mentions(trace, "double Bx[] = { 40 , 60 , 60 , 40 };\ndouble By[] = { -10 , -10 , 10 , 10 };\n"));
    EXPECT_TRUE(Mentions(trace, "hr = AutoRouting.AutoSetBoundingBox(1, Box, 1);\n}\n\n<===== AutoSetBoundingBox \n"));
}

TEST(RouterTraces, DumpsItsTablesInNumberedBlocks)
{
    const std::string trace = TraceOf(kAroundWall, 1);
    // The box from (40, -10) to (60, 10) grows by its clearance of 1 to 39..61 by -11..11, where
    // both constraint points lie. The 6 points of route 2 are the count that the self-check
    // expects.
    EXPECT_TRUE(Mentions(trace, "route 2 st 1 ipt 3 npt 6 icst 1 ncst 2 from route 1\n"
                                "----cst 1 Box 1 Min S Pt(39,11) D(1,0)\n"
                                "----cst 2 Box 1 Min E Pt(61,11) D(1,0)\n"));
    // Element 1005 repeats the first corner of the four-cornered box, so the dumped outline is
    // closed.
    EXPECT_TRUE(Mentions(trace, "Elt 1005 x: 40 y: -10\n ----- DUMP OFFSET BBOX 1 -----\nElt 2001 x: 39 y: -11\n"));
    EXPECT_TRUE(Mentions(trace, "BBox 39 , 61 , -11 , 11\n ----- DUMP BBOX 2  External -----\n"));
    EXPECT_TRUE(Mentions(trace, "\n ======== DUMP ROUTE 2 ========\n\nElt 6001 x: 0 y: 0\nElt 6002 x: 20.5 y: 0\n"));
}

TEST(RouterSelfCheck, ComparesARouteWithItsReference)
{
    const std::string rule = "=========================================\n";
    const std::string difference = rule + " ERROR : ROUTE NOT EQUAL TO ITS REFERENCE\n current(122 , 6)   ref(";
    // A length of 122.1 passes against the actual 122 while 123 does not, so the comparison has a
    // tolerance. With capture on, the call is printed with the current values, 122 and 6, and the
    // result is S_OK even though the count of 5 is reported as different. The looping scene passes
    // with a negative length and count, which no real route could have.
    const struct {
        const Scene& scene;
        int capture;
        double length;
        int pointCount;
        HRESULT result;
        std::string output;
    } cases[] = {
        {kAroundWall, 0, 122.1, 6, S_OK, " validation OK \n"},
        {kAroundWall, 0, 123, 6, E_FAIL, difference + "123 , 6)\n" + rule},
        {kAroundWall, 1, 122, 5, S_OK,
         "\nif(SUCCEEDED(hr)) hr = RouleMaPoule.AutoCheckRoute( 2 , Dump, Capture, 122 , 6 );\n\n" + difference +
             "122 , 5)\n" + rule},
        {kLooping, 0, -999, -3, S_OK, " ERROR: Degenerated route after loop removal\n validation OK \n"},
    };
    for (const auto& check : cases) {
        Router router = check.scene.MakeRouter();
        const int route = Compute(router).route;
        // S_FALSE is not an expected result in the table, so a call that never ran could not pass.
        HRESULT result = S_FALSE;
        EXPECT_EQ(
            OutputOf([&] { result = router.AutoCheckRoute(route, 0, check.capture, check.length, check.pointCount); }),
            check.output);
        EXPECT_EQ(result, check.result);
    }

    // Asked to, it dumps the route checked, with its ends, and then its tables, before its verdict.
    Router router = kAroundWall.MakeRouter();
    const int route = Compute(router).route;
    const std::string dumped = OutputOf([&] { EXPECT_EQ(router.AutoCheckRoute(route, 1, 0, 122, 6), S_OK); });
    EXPECT_TRUE(Mentions(dumped, "\n==== DUMP OUTPUT OF ROUTE 2 ====\n Start "));
    EXPECT_TRUE(Mentions(dumped, "\n ======== DUMP ROUTE 2 ========\n"));
    // The verdict must come last, after the dumps.
    EXPECT_TRUE(dumped.ends_with("\n validation OK \n"));
}

} // namespace
