#include "Collisions.h"
#include "Contacts.h"
#include "Operations.h"
#include "Replay.h"
#include "Traces.h"

using namespace routing;

namespace {

struct Outcome {
    Outcome(Status failure) : status{failure} {}
    explicit Outcome(int found, const char* shortcutTaken = nullptr) : route{found}, shortcut{shortcutTaken} {}

    Status status = Status::Computed;
    int route = 0;
    const char* shortcut = nullptr; ///< The name of the trivial case that gave the route.
};

bool AreExtremitiesClose(const Router& router)
{
    const Vector gap = router._AutoEndPoint - router._AutoStartPoint;
    const double room = router._AutoStartClearance + router._AutoEndClearance + router._AutoWidth;
    const double aheadOfStart = Dot(gap, router._AutoStartDir);
    const double aheadOfEnd = -Dot(gap, router._AutoEndDir);
    return aheadOfStart > 0 && (gap.Norm() < room || (aheadOfEnd > 0 && std::min(aheadOfStart, aheadOfEnd) < room));
}

/// Whether a stub, with the room that the route needs after it, runs into a box or into one that was erased for it.
bool StubRunsInto(const Router& router, int box, const Line& ray, double stubLength)
{
    if (box == 0) return false;
    if (router.BoxAt(box).IsErased()) return true;
    const Position position = AutoTestInternalPoint(router, ray.At(router._AutoWidth + stubLength), box);
    router.trace.Detail(" V ", static_cast<int>(position), " Sdir ", XY{router._AutoStartDir}, " u ",
                        XY{router._AutoEndPoint - router._AutoStartPoint});
    return position == Position::Internal;
}

/// Extremities that face each other too closely for their stubs are joined directly, without a collision test.
std::optional<Outcome> TrivialRoute(Router& router)
{
    const Line start{router._AutoStartPoint, router._AutoStartDir};
    const Line end{router._AutoEndPoint, router._AutoEndDir};
    if (!AreExtremitiesClose(router) || !(StubRunsInto(router, router._AutoEndBox, start, router._AutoStartClearance) ||
                                          StubRunsInto(router, router._AutoStartBox, end, router._AutoEndClearance)))
        return std::nullopt;

    const auto add = [&](std::initializer_list<Point> points, const char* name) {
        return Outcome{router.AddCandidate(points, Verdict::Free, 0), name};
    };
    const Vector gap = end.origin - start.origin;
    const Vector firstRun = 0.5 * Dot(gap, start.direction) * start.direction;
    const Vector lastRun = 0.5 * Dot(gap, end.direction) * end.direction;
    const Vector jog = gap - (lastRun + firstRun);
    if (jog.Norm() < kFine) {
        if (AreParallel(start.direction, end.direction)) return add({start.origin, end.origin}, "short straight line");
        return add({start.origin, start.origin + firstRun, end.origin}, "short 2 segments route");
    }
    if (Dot(jog, start.direction) > -kFine && Dot(jog, end.direction) < kFine)
        return add({start.origin, start.origin + firstRun, end.origin - lastRun, end.origin}, "short 3 segments route");
    return std::nullopt;
}

Status RefuseDegenerate(Router& router, int route)
{
    return router.PointsOf(route).size() < 2 ? router.Fail(Status::Degenerated, " ERROR degenerated route ")
                                             : Status::Computed;
}

/// Appends an offset copy of a route, without the loops that the offset makes, as the last candidate.
Status AutoRouteOffset(Router& router, int route, double offset)
{
    router.trace.Enter(kOperations, "AutoRouteOffset  offset ", offset);
    Status status = RefuseDegenerate(router, route);
    if (status == Status::Computed) {
        Points points;
        AutoGetRoute(router, route, offset, points);
        status = AutoOptimizeRoute(router, router.AddCandidate(points, Verdict::Untested, route));
    }
    return router.trace.LeaveWith(status, kOperations, "AutoRouteOffset");
}

/// Moving a route to both sides of its bundle and back removes the details that are too small for the bundle.
Outcome FitForBundle(Router& router, int route)
{
    const double width = router._AutoWidth;
    for (const double offset : {-width, 2 * width, -width}) {
        if (const Status status = AutoRouteOffset(router, route, offset); status != Status::Computed) return status;
        route = router.candidates.Size();
    }
    if (const Status status = RefuseDegenerate(router, route); status != Status::Computed) return status;
    return Outcome{route};
}

Outcome SearchRoute(Router& router)
{
    const int handleCount = router.ConstraintCount();
    router.candidates.Append({._AutoRouteFirstCst = handleCount > 0 ? 1 : 0, ._AutoRouteNbCst = handleCount});
    Status status = AutoComputeAllSegments(router);
    if (status == Status::Computed) status = RefuseDegenerate(router, 1);
    router._AutoLeadsRoundStartBox = status == Status::Computed && FirstSegmentTurnsBackIntoStartBox(router, 1);
    if (status == Status::Computed) status = AutoCleanCollision(router);
    if (status != Status::Computed) return status;

    if (router._AutoParallelMode && std::abs(router._AutoWidth) > kFine)
        return FitForBundle(router, router._AutoBestRoute);
    return Outcome{router._AutoBestRoute};
}

Outcome FindRoute(Router& router)
{
    router.IndexObstacles();
    ReconcileExtremities(router);
    if (router._AutoParallelMode &&
        (router.BoxAt(router._AutoStartStubBox).IsErased() || router.BoxAt(router._AutoEndStubBox).IsErased())) {
        router.trace.Detail(" ERROR : impossible to compute a parallel route ");
        return Status::NoFreeRoute;
    }
    if (router.trace.Dumps()) DumpRouter(router, kAllRoutes);
    if (const auto trivial = TrivialRoute(router)) return *trivial;
    return SearchRoute(router);
}

/// Whether the directions that the route follows lie exactly along axes, and the obstacles that it goes round have
/// sides along axes, so that every segment of the route has to lie along an axis too.
bool NeedsOrthogonalRoute(const Router& router)
{
    const auto isAxis = [](const Vector& direction) { return (direction.x == 0) != (direction.y == 0); };
    // The caller's handles come before the detours of the search, which are many and none of them a handle.
    const auto handlesLieAlongAxes = [&] {
        for (const Constraint& constraint : router.distinctConstraints) {
            if (constraint._AutoCstKind != kHandle) return true;
            if (!isAxis(constraint.line.direction)) return false;
        }
        return true;
    };
    const auto isLeftOut = [&](int ref) { return router.IsLeftOut(ref); };
    const auto isAddedLeftOut = [&](int ref) { return router.IsLeftOut(ref + router.SharedRefCount()); };
    return !router._AutoFullySelectedMode && isAxis(router._AutoStartDir) && isAxis(router._AutoEndDir) &&
           handlesLieAlongAxes() && router.CountOrthogonalBoxes() &&
           std::ranges::all_of(router.refs->obliqueRoutes, isLeftOut) &&
           std::ranges::all_of(router.addedRefs.obliqueRoutes, isAddedLeftOut);
}

/// The offsets of a bundle can collapse a narrow turn at an end or throw a mitre far out at a near-straight corner,
/// and numbers out of range can spoil any route.
bool IsSound(const Router& router, PointSpan points)
{
    return Coincide(points.front(), router._AutoStartPoint) && Coincide(points.back(), router._AutoEndPoint) &&
           std::ranges::all_of(points, [](const Point& point) { return IsFinite(point); }) &&
           (!NeedsOrthogonalRoute(router) || IsOrthogonal(points, false));
}

} // namespace

bool Router::IsOrthogonalBox(const BoxList& list, const Box& box)
{
    return box.IsErased() || (IsOrthogonal(list.PointsOf(box, Outline::Own), true) &&
                              IsOrthogonal(list.PointsOf(box, Outline::Offset), true));
}

/// Of the shared boxes, only those found oblique as given can be so, and only while they are seen and not erased.
bool Router::CountOrthogonalBoxes() const
{
    const ZemList<Box>& own = ownBoxes.boxes;
    while (orthogonalBoxes < own.Size() && IsOrthogonalBox(ownBoxes, own[orthogonalBoxes + 1])) ++orthogonalBoxes;
    if (orthogonalBoxes < own.Size()) return false;
    if (!sharedBoxes) return true;
    return std::ranges::all_of(sharedBoxes->obliqueBoxes, [&](int stored) {
        if (std::ranges::binary_search(leftOutBoxes, stored)) return true;
        const auto changed = changedBoxes.find(stored);
        return IsOrthogonalBox(*sharedBoxes,
                               changed == changedBoxes.end() ? sharedBoxes->BoxAt(stored) : changed->second);
    });
}

/// Points closer across than the alignment tolerance are in line, so a segment between them may lean by as much.
bool routing::IsOrthogonal(PointSpan points, bool isClosed)
{
    constexpr double kLean = kCoarse + kFine;
    const auto isOblique = [](const Point& a, const Point& b) {
        return std::abs(a.x - b.x) > kLean && std::abs(a.y - b.y) > kLean;
    };
    const bool isClosingOblique = isClosed && points.size() > 2 && isOblique(points.back(), points.front());
    return !isClosingOblique && std::ranges::adjacent_find(points, isOblique) == points.end();
}

HRESULT ZemOrvAutomaticRouting::AutoComputeRoute(int& route, int& error)
{
    Router& router = *_router;
    const Tracer& trace = router.trace;
    trace.Enter(kOperations, "AutoComputeRoute ");
    if (trace.Replays()) ReplayComputeRoute(route);
    route = error = 0;
    const bool isSpent = router._AutoStartStubBox != 0;
    if (isSpent) return trace.LeaveWith(E_FAIL, kOperations, "AutoComputeRoute  route", " Error 0 route 0");

    Outcome outcome = FindRoute(router);
    if (outcome.route != 0 && !IsSound(router, router.PointsOf(outcome.route))) outcome = NoFreeRoute;
    route = outcome.route;
    error = router._AutoErrorStatus = outcome.status;

    if (outcome.shortcut) {
        trace.Leave(kOperations, "AutoComputeRoute ", outcome.shortcut);
        return S_OK;
    }
    if (trace.Replays() && route != 0) DumpRouter(router, kAllRoutes);
    return trace.LeaveWith(S_OK, kOperations, "AutoComputeRoute  route", " Error ", error, " route ", route);
}
