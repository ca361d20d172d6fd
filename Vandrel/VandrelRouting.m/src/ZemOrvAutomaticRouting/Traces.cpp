/*
 * Turns the state of a router, and the entries and exits of its geometric tests, into lines of
 * trace text. Nothing here changes the router. The larger dumps are put together from the smaller
 * ones: the output dump runs the router dump, which prints constraints first, then obstacles, then
 * the points of the routes. Polylines are printed under block numbers, and the routes are numbered
 * on from the count that the obstacle dump answers, so that one has to run first. Routes, boxes
 * and reference routes count from 1, which leaves 0 free to mean all routes, or no box.
 */
#include "Traces.h"

#include <string>

namespace routing {
namespace {

// The size of the kind tells what the constraint comes from, and its sign tells " S" (positive)
// from " E". A kind of -kBoxMaxSide with index 3 reads " Box 3 Max E". A handle returns early with
// the label of the caller and its index, so its sign is not shown. Whatever is neither a handle
// nor a box side is named as a reference route, so a new kind needs a case of its own here.
std::string Describe(const Constraint& constraint, const char* handleLabel)
{
    const int side = std::abs(constraint._AutoCstKind);
    const std::string index = std::to_string(constraint._AutoCstIndex);
    if (side == kHandle) return handleLabel + index;
    return (side == kBoxMinSide || side == kBoxMaxSide ? " Box " : " Ref Route ") + index +
           (side == kBoxMinSide || side == kRefMinSide ? " Min" : " Max") + (constraint._AutoCstKind > 0 ? " S" : " E");
}

void DumpConstraints(const Router& router, int route)
{
    const Candidate& candidate = router.candidates[route];
    PrintLine("route ", route, " st ", static_cast<int>(candidate._AutoRouteStatus), " ipt ",
              candidate._AutoRouteFirstPt, " npt ", candidate._AutoRouteNbPt, " icst ", candidate._AutoRouteFirstCst,
              " ncst ", candidate._AutoRouteNbCst, " from route ", candidate._AutoRouteFrom);
    // Counts within this route, from 1, so the number is not an index into the constraints of the
    // whole router.
    int number = 0;
    for (const Constraint& constraint : router.ConstraintsOf(route))
        PrintLine("----cst ", ++number, Describe(constraint, " Initial cst "), " Pt(", XY{constraint.line.origin, ","},
                  ") D(", XY{constraint.line.direction, ","}, ")");
}

// Repeats the first corner at the end, so that the printed polyline closes: four corners give five
// points. The copy is there because the contour itself must stay as it is.
void PrintContour(const Contour& contour, int block)
{
    Points closed{contour.Corners().begin(), contour.Corners().end()};
    closed.Append(closed.First());
    PrintPoints(closed, block);
}

void PrintBounds(const Rectangle& bounds)
{
    PrintLine("BBox ", bounds.low.x, " , ", bounds.high.x, " , ", bounds.low.y, " , ", bounds.high.y);
}

/// Answers the number of blocks of points that it printed.
int DumpObstacles(const Router& router)
{
    constexpr double kVisibleClearance = 0.1;
    int block = 0;
    // Erased boxes are printed too, with a line that says so, and take block numbers like the
    // others. Take a box with clearance 5, a box with clearance 0 and one reference route: the
    // first box prints blocks 1 and 2, the second block 3, the reference route block 4, and the
    // answer is 4.
    for (int number = 1; number <= router.BoxCount(); ++number) {
        const Box& box = router.BoxAt(number);
        PrintLine(" ----- DUMP BBOX ", number, box.IsOuterLoop() ? "  External" : "  Internal", " -----");
        if (box.IsErased()) PrintLine(" erased BBox ");
        PrintContour(router.ContourOf(number, Outline::Own), ++block);
        // The comparison is strict: a clearance of exactly 0.1 gives no second block, and the
        // numbers that follow move up by one.
        if (box._AutoBoxClearance > kVisibleClearance) {
            PrintLine(" ----- DUMP OFFSET BBOX ", number, " -----");
            PrintContour(router.ContourOf(number), ++block);
        }
        PrintBounds(router.BoxBoundsOf(number));
    }
    for (int ref = 1; ref <= router.RefCount(); ++ref) {
        PrintLine(" ----- DUMP RefRoute ", ref, " -----");
        PrintPoints(router.PointsOfRef(ref), ++block);
        PrintBounds(router.RefBoundsOf(ref));
    }
    return block;
}

// A `box` of 0 stands for none and skips the first line. `stubBox` is looked up whatever `box` is,
// so it has to be the number of a box.
void DumpStub(const Router& router, const char* boxLabel, int box, const char* stubLabel, int stubBox)
{
    const auto state = [&](int number) { return router.BoxAt(number).IsErased() ? " erased " : ""; };
    if (box != 0) PrintLine(boxLabel, box, " clear ", router.BoxAt(box)._AutoBoxClearance, state(box));
    PrintLine(stubLabel, stubBox, state(stubBox));
}

void PrintExtremities(const Line& start, const Line& end)
{
    PrintLine(" Start P (", XY{start.origin}, ")  D (", XY{start.direction}, ")");
    PrintLine(" End P (", XY{end.origin}, ")  D (", XY{end.direction}, ")");
}

void PrintSegments(const Segment& a, const Segment& b, const Band& band)
{
    PrintLine("iA1( ", XY{a.from}, ") iA2( ", XY{a.to}, ") Ext1 ", band.Ext1);
    PrintLine("iB1( ", XY{b.from}, ") iB2( ", XY{b.to}, ") Ext2 ", band.Ext2);
}

} // namespace

// `route` is the number of one candidate, or `kAllRoutes` for the whole list. For one candidate,
// `first` and `last` are equal and the same loops run once.
void DumpRouter(const Router& router, int route)
{
    const bool dumpsAll = route == kAllRoutes;
    const int first = dumpsAll ? 1 : route;
    const int last = dumpsAll ? router.candidates.Size() : route;
    if (dumpsAll) {
        PrintLine("");
        PrintLine(" ===== GLOBAL DUMP =====");
    }
    PrintLine("------------ ROUTE CONSTRAINTS DUMP ", route, " ------------");
    PrintLine("  Nb points ", router._AutoRoutePoints.size(), "    Nb constraints ", router.ConstraintCount());
    // Refused candidates are left out of the constraints only; the loop over the points below
    // prints them as well.
    for (int candidate = first; candidate <= last; ++candidate)
        if (router.candidates[candidate]._AutoRouteStatus != Verdict::Refused) DumpConstraints(router, candidate);
    PrintLine("------------------------------------");
    PrintLine("");

    // Has to come before the routes, whose block numbers start after its own. With 4 obstacle
    // blocks, route 2 is block 6, whether it is dumped alone or with the others, so that dumps of
    // the same obstacles can be compared by number.
    const int obstacleBlocks = DumpObstacles(router);
    for (int candidate = first; candidate <= last; ++candidate) {
        PrintBanner(" ======== DUMP ROUTE ", candidate, " ========");
        PrintPoints(router.PointsOf(candidate), obstacleBlocks + candidate);
    }
}

void DumpBoxClearances(const Router& router)
{
    for (int number = 1; number <= router.BoxCount(); ++number) {
        // The end role is worked out first and used only when the box is not the start box: a box
        // that is both is shown as the start box.
        const char* endRole = number == router._AutoEndBox ? " End box" : "";
        const char* role = number == router._AutoStartBox ? " Start box" : endRole;
        if (router.BoxAt(number).IsErased())
            PrintLine(" Box ", number, role, " deleted");
        else
            PrintLine(" Box ", number, role, " clearance ", router.BoxAt(number)._AutoBoxClearance);
    }
}

void DumpStubs(const Router& router)
{
    PrintLine("");
    PrintLine(" Route Start clearance ", router._AutoStartClearance, "  End Clearance ", router._AutoEndClearance,
              "  Width ", router._AutoWidth);
    DumpStub(router, " Start box ", router._AutoStartBox, "   Start seg box ", router._AutoStartStubBox);
    DumpStub(router, " End box ", router._AutoEndBox, "   End seg box ", router._AutoEndStubBox);
    PrintLine("");
}

void DumpDefinition(const Router& router, int route)
{
    PrintExtremities({router._AutoStartPoint, router._AutoStartDir}, {router._AutoEndPoint, router._AutoEndDir});
    PrintLine(" ******* constraints ********");
    int number = 0;
    for (const Constraint& constraint : router.ConstraintsOf(route))
        PrintLine("----cst ", ++number, Describe(constraint, " Init cst "), " Point ", XY{constraint.line.origin},
                  "   Dir x: ", XY{constraint.line.direction, " y: "});
}

// `points` is printed as handed in, apart from the points that the router holds for `route`, so
// the two can be compared. It is block 1 again, a number that the router dump before it has also
// used if there is any obstacle.
void DumpOutput(const Router& router, int route, PointSpan points)
{
    PrintBanner(" ======== OUTPUT GetRoute ========");
    DumpRouter(router, route);
    PrintBanner(" ======== OUTPUT DUMP ========");
    PrintPoints(points, 1);
    PrintBanner(" =============================");
}

void PrintInputSummary(const InputParameters& inputs)
{
    constexpr const char* kRule = " ************************************";
    PrintLine(" ******* route creation ********");
    PrintExtremities({inputs.start, inputs.startDir}, {inputs.end, inputs.endDir});
    PrintLine(kRule);
    PrintLine(" Start Clearance ", inputs.startClearance, " End Clearance ", inputs.endClearance, "  Width ",
              inputs.width);
    if (inputs.HandleCount() > 0) PrintLine(" ******* initial constraints ********");
    // Handles count from 1 in both lists, which are read at the same index, so each point needs
    // its direction at the same place. Without handles, neither the title nor a line is printed.
    for (int handle = 1; handle <= inputs.HandleCount(); ++handle)
        PrintLine("Point ", handle, " ( ", XY{inputs.handlePoints[handle]}, " ) ", "   Dir ( ",
                  XY{inputs.handleDirs[handle]}, " )");
    PrintLine(kRule);
}

void PrintInitialBox(int box, int status, PointSpan polygon, double clearance)
{
    // The error text stands unless one of the two known statuses replaces it, so an unknown status
    // is still printed, with its polygon.
    const char* kind = " ERROR invalid external status";
    if (status == BoxStatus::OuterLoop) kind = " Loop Externe";
    if (status == BoxStatus::InnerLoop) kind = " Loop Interne";
    PrintLine(" Initial box ", box, "  Box clearance ", clearance, kind);
    for (const Point& point : polygon) PrintLine(" ( ", XY{point}, " )");
}

void PrintIntersectionEntry(const Segment& a, const Segment& b, const Band& band)
{
    PrintLine("=====> AutoIntersectSegments ");
    PrintSegments(a, b, band);
}

void PrintIntersectionExit(const Tracer& trace, const Segment& a, const Segment& b, const Band& band,
                           const Contact& contact)
{
    // The one line here that depends on a trace level; the rest is printed whenever the function
    // is called.
    trace.Debug(kIntersections, " i ");
    PrintLine("<===== AutoIntersectSegments ");
    PrintSegments(a, b, band);
    PrintLine(" w1 ", contact.w1Min, " L1 ", a.Span().Norm(), "  w2 ", contact.w2Min, " L2 ", b.Span().Norm(),
              " Diag1 ", static_cast<int>(contact.Diag1));
    // The positions printed above are the lower ends of the contact on each segment. The upper
    // ends are printed for an overlap only, with the points that they stand for.
    if (!contact.IsOverlap()) return;
    PrintLine(" AMin(", XY{a.At(contact.w1Min)}, ")  AMax(", XY{a.At(contact.w1Max)}, ")");
    PrintLine(" BMin(", XY{b.At(contact.w2Min)}, ")  BMax(", XY{b.At(contact.w2Max)}, ")");
}

void PrintPointTestExit(Position position)
{
    switch (position) {
    case Position::External: PrintLine(" Pt external"); break;
    case Position::Internal: PrintLine(" Pt internal"); break;
    case Position::Boundary: PrintLine(" Pt on the boundary"); break;
    }
    // The number after "Valid" is the value of the enumerator itself, so reordering `Position`
    // changes the trace.
    PrintLine("<===== AutoTestInternalPoint hr ", S_OK, "   Valid ", static_cast<int>(position));
}

void PrintClearanceTestEntry(PointSpan polyline)
{
    PrintLine("=====> AutoCheckBBox");
    PrintLine(" New Route to check ");
    PrintPoints(polyline, 2);
}

void PrintExaminationExit(const Router& router, int route, const Examination& examination)
{
    // Holds -1 for a route that starts in collision, 0 for one without any, and otherwise the
    // index, among the points of all routes, of the point where the hit segment starts. Segments
    // count from 1: with a first point of 11, segment 3 gives 13. A collision that was found takes
    // precedence over the -1, in the index as in the text.
    int indexPoint = examination.startsInCollision ? -1 : 0;
    if (const auto& collision = examination.collision) {
        indexPoint = router.candidates[route]._AutoRouteFirstPt + collision->segment - 1;
        PrintLine(" route ", route, " collision found with ", NameOf(collision->obstacle), collision->obstacle.number,
                  " (", XY{collision->point}, ")  with seg ", collision->segment);
        PrintLine("     PtMin( ", XY{collision->PtMin}, " )     PtMax( ", XY{collision->PtMax}, " )");
    } else {
        PrintLine(" route ", route,
                  examination.startsInCollision ? " starts in collision " : " without any collision ");
    }
    PrintLine("<===== AutoCheckCollision hr ", S_OK, "   Index Point ", indexPoint);
}

void PrintBranchingEntry(int route, const Collision& collision)
{
    PrintLine("=====> AutoAddNewRoutes from ", route, " seg ", collision.segment, " pt ( ", XY{collision.point}, " )");
    PrintLine(" PtMin ( ", XY{collision.PtMin}, ") QMin ( ", XY{collision.QMin}, ")");
    PrintLine(" PtMax ( ", XY{collision.PtMax}, ") QMax ( ", XY{collision.QMax}, ")");
}

// The names end in a space because callers print the number right after them. Any kind other than
// a box is named a reference route.
const char* NameOf(const Obstacle& obstacle)
{
    return obstacle.kind == Obstacle::kBox ? "box " : "ref route ";
}

} // namespace routing
