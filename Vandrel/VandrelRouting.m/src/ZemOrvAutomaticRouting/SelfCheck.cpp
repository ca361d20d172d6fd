/*
 * Compares a route with the length and point count expected of it and prints the outcome.
 * AutoCheckRoute starts from the figures of a failure and replaces them with those of the route
 * when the router's status is Computed. Matches then also tests that both ends lie and head as the
 * router's settings demand. A mismatch turns into a failing result unless the figures are being
 * captured.
 */
#include "Traces.h"

using namespace routing;

namespace {

/// The length that stands for a failed computation, whose point count is its negated status.
constexpr double kNoLength = -999;

struct Figures {
    double length;
    int pointCount;
};

// The cross product alone would accept both senses of the line, so the dot product refuses a
// heading turned right round.
bool Leaves(const Point& point, const Point& next, const Point& extremity, const Vector& direction)
{
    const Vector heading = DirectionBetween(point, next);
    return Coincide(point, extremity) && std::abs(Cross(heading, direction)) <= kFine && Dot(heading, direction) >= 0;
}

bool Matches(const Router& router, const Points& points, const Figures& reference)
{
    if (points.Size() != reference.pointCount) return false;
    // Both counts are zero here, and the reference length is not looked at.
    if (points.IsEmpty()) return true;
    // The tolerance is relative: a route of length 2000 may differ from its reference by 2000
    // times kFine.
    const double length = LengthOf(points);
    // Points are numbered from 1. The end is tested walking backwards, from the last point to the
    // one before it, so _AutoEndDir has to point from the end back into the route.
    return Leaves(points.First(), points[2], router._AutoStartPoint, router._AutoStartDir) &&
           Leaves(points.Last(), points[points.Size() - 1], router._AutoEndPoint, router._AutoEndDir) &&
           std::abs(length - reference.length) <= kFine * length;
}

void DumpCheckedRoute(const Router& router, int route)
{
    PrintLine("");
    PrintLine("==== DUMP OUTPUT OF ROUTE ", route, " ====");
    PrintLine(" Start ", XY{router._AutoStartPoint}, " Start dir ", XY{router._AutoStartDir});
    PrintLine(" End ", XY{router._AutoEndPoint}, " End dir ", XY{router._AutoEndDir});
    PrintLine(" Clearance start ", router._AutoStartClearance, " end ", router._AutoEndClearance, " Width ",
              router._AutoWidth);
    PrintLine("");
    DumpRouter(router, kAllRoutes);
}

void PrintStatus(Status status)
{
    switch (status) {
    case Status::Computed: return;
    case Status::BoxInterference: return PrintLine(" ERROR: Box interference : route starts or finish in collision");
    case Status::Degenerated: return PrintLine(" ERROR: Degenerated route : too short route");
    case Status::LoopOnStart: return PrintLine(" ERROR: Degenerated route after loop removal");
    case Status::NoFreeRoute: return PrintLine(" ERROR: No collision free route");
    case Status::SharpEdge: return PrintLine(" ERROR: Constraints force a sharp edge: route invalidated");
    }
    PrintLine(" Unknown error ", status);
}

void PrintDifference(const Figures& current, const Figures& reference)
{
    constexpr const char* kRule = "=========================================";
    PrintLine(kRule);
    PrintLine(" ERROR : ROUTE NOT EQUAL TO ITS REFERENCE");
    PrintLine(" current(", current.length, " , ", current.pointCount, ")   ref(", reference.length, " , ",
              reference.pointCount, ")");
    PrintLine(kRule);
}

} // namespace

HRESULT ZemOrvAutomaticRouting::AutoCheckRoute(const int& route, const int& dump, const int& capture,
                                               const double& referenceLength, const int& referenceCount)
{
    const Router& router = *_router;
    const Figures reference{referenceLength, referenceCount};
    Figures current{kNoLength, -router._AutoErrorStatus};
    // Failures are compared exactly: a status of 3 would match only a reference of -999 and -3.
    bool matches = referenceLength == current.length && referenceCount == current.pointCount;
    HRESULT result = S_OK;
    if (router._AutoErrorStatus == Computed) {
        Points points;
        result = AutoGetRoute(route, 0, points);
        current = {LengthOf(points), points.Size()};
        matches = Matches(router, points, reference);
        if (points.IsEmpty())
            PrintLine(" ERROR empty route");
        else if (dump == 1)
            DumpCheckedRoute(router, route);
    }

    if (capture != 0) ReplayCheckRoute(route, current.length, current.pointCount);
    PrintStatus(router._AutoErrorStatus);
    if (matches)
        PrintLine(" validation OK ");
    else
        PrintDifference(current, reference);
    // While capturing, a mismatch is no failure, and the caller gets what AutoGetRoute returned,
    // or S_OK if no route was computed.
    return matches || capture != 0 ? result : E_FAIL;
}
