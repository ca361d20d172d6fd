/*
 * Prints C++ statements that repeat calls made to the router, with their arguments written out as
 * literals, so that the printed text can be run as a program of its own. The functions share no
 * state here; what links them is the printed `hr`, which holds the result of one call and decides
 * whether later guarded statements run. The order of the printed calls is therefore the order in
 * which these functions are called. `hr` and `AutoRouting` are used but not declared by the
 * printed text, so the program around it must declare them.
 */
#include "Replay.h"

#include "Router.h"

namespace routing {
namespace {

using tracing::PrintCoordinateArrays;

/// Braces the lines printed during its life, as statements that run only while all has gone well.
class Block {
public:
    // The braces also give the printed declarations a scope of their own, so that names such as
    // `Pt` can come again in the next block. The object needs a name where it is used: an unnamed
    // one would print its closing brace at once.
    Block()
    {
        PrintLine("if(SUCCEEDED(hr))");
        PrintLine("{");
    }

    ~Block()
    {
        PrintLine("}");
        PrintLine("");
    }
};

// The statements are printed as they stand and may use the index `i`, from 0; a count of 3 gives
// `i < 3`.
void PrintLoop(std::size_t count, std::initializer_list<const char*> statements)
{
    PrintLine("for(int i = 0; i < ", count, "; i++)");
    PrintLine("{");
    for (const char* statement : statements) PrintLine(statement);
    PrintLine("}");
}

// Opens no block of its own, since its loop appends to the lists that the caller has declared in
// the current one.
void ReplayHandles(const InputParameters& inputs)
{
    const int count = inputs.HandleCount();
    PrintCoordinateArrays("double Hx[] = { ", "double Hy[] = { ", Slice(inputs.handlePoints, 1, count));
    PrintCoordinateArrays("double Hdx[] = { ", "double Hdy[] = { ", Slice(inputs.handleDirs, 1, count));
    PrintLine("ZemMathPoint2D Pt;");
    PrintLine("ZemMathVector2D V;");
    PrintLoop(count, {"Pt.SetCoord(Hx[i],Hy[i]);", "HandlePoints.Append(Pt);", "V.SetCoord(Hdx[i],Hdy[i]);",
                      "HandleDir.Append(V);"});
}

} // namespace

void ReplayInputParameters(const InputParameters& inputs)
{
    const Block block;
    PrintLine("ZemMathPoint2D Start( ", XY{inputs.start}, " );");
    PrintLine("ZemMathVector2D StartDir( ", XY{inputs.startDir}, " );");
    PrintLine("ZemMathPoint2D End( ", XY{inputs.end}, " );");
    PrintLine("ZemMathVector2D EndDir( ", XY{inputs.endDir}, " );");
    PrintLine("ZemListValZemMathPoint2D HandlePoints;");
    PrintLine("ZemListValZemMathVector2D HandleDir;");
    // Without handles no arrays or loop are printed, and both lists reach the call empty.
    if (inputs.HandleCount() > 0) ReplayHandles(inputs);
    PrintLine("hr = AutoRouting.AutoSetInputParameters(Start, StartDir, End, EndDir, HandlePoints, HandleDir, ",
              inputs.startClearance, ", ", inputs.endClearance, ", ", inputs.width, ");");
}

void ReplayBoundingBox(int status, PointSpan polygon, double clearance)
{
    const Block block;
    PrintLine("ZemListValZemMathPoint2D Box;");
    PrintCoordinateArrays("double Bx[] = { ", "double By[] = { ", polygon);
    PrintLine("ZemMathPoint2D Pt;");
    PrintLoop(polygon.size(), {"Pt.SetCoord(Bx[i],By[i]);", "Box.Append(Pt);"});
    PrintLine("hr = AutoRouting.AutoSetBoundingBox(", status, ", Box, ", clearance, ");");
}

// `operation` is printed unchanged as the method's name, so it must be one that takes no
// arguments.
void ReplayMode(const char* operation)
{
    const Block block;
    PrintLine("hr = AutoRouting.", operation, "();");
}

void ReplayParallelRoutes()
{
    PrintLine("hr = AutoRouting.AutoSetParallelRoutes();");
}

void ReplayExtremityBoxes(int startBox, int endBox)
{
    PrintLine("hr = AutoRouting.AutoSetExtremityBoxes( ", startBox, " , ", endBox, " );");
}

void ReplayGrid(double step)
{
    PrintLine("if(SUCCEEDED(hr)) hr = AutoRouting.AutoSetGrid ( ", step, " );");
    PrintLine("");
}

void ReplayComputeRoute(int route)
{
    const Block block;
    PrintLine("int Error = 0;");
    PrintLine("hr = AutoRouting.AutoComputeRoute(", route, " , Error);");
}

void ReplayTwistedRoutes(PointSpan middleRoute, double halfSpacing, double crossingPosition, double crossingAngle)
{
    const Block block;
    PrintLine("ZemListValZemMathPoint2D MiddleRoute, Route1, Route2;");
    PrintCoordinateArrays("double Rx[] = { ", "double Ry[] = { ", middleRoute);
    PrintLine("ZemMathPoint2D Pt;");
    PrintLoop(middleRoute.size(), {"Pt.SetCoord(Rx[i],Ry[i]);", "MiddleRoute.Append(Pt);"});
    PrintLine("hr = AutoRouting.AutoGetTwistedRoutes(MiddleRoute , ", halfSpacing, " , ", crossingPosition, " , ",
              crossingAngle, " , Route1 , Route2 );");
}

void ReplayCheckRoute(int route, double length, int pointCount)
{
    // The length and the number of points are printed as literals, so the check carries the values
    // given here.
    PrintBanner("if(SUCCEEDED(hr)) hr = RouleMaPoule.AutoCheckRoute( ", route, " , Dump, Capture, ", length, " , ",
                pointCount, " );");
}

} // namespace routing
