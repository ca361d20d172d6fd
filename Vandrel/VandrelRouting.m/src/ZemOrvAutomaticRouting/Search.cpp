#include "Operations.h"

namespace routing {
namespace {

/// The search settles for the best of this many free candidates.
constexpr int kEnoughFreeCandidates = 11;
/// Each obstacle met in succession doubles the candidates; from this many on, none is added. A search that comes to
/// it without a free candidate has not shown that there is none: among crowded obstacles the free ones often lie
/// beyond it, at candidates that only the search itself comes to, so that nothing tells such a failure sooner.
constexpr int kMaxCandidates = 20'000;
/// Each candidate copies the constraints of its parent, so one endless chain of detours would fill the memory first.
constexpr int kMaxConstraints = 4'000'000;

/// What a point and a crossing of another route cost, in units of length.
constexpr double kPointCost = 10;
constexpr double kCrossingCost = 5;

/// Of two routes that cost the same, the one with fewer points is better.
bool BeatsBest(const Router& router, double cost, int pointCount)
{
    if (router._AutoBestRoute == 0 || cost < router._AutoBestCost - kCoarse) return true;
    return std::abs(cost - router._AutoBestCost) < kCoarse &&
           pointCount < router.candidates[router._AutoBestRoute]._AutoRouteNbPt;
}

void Score(Router& router, int route, int crossings)
{
    const int pointCount = router.candidates[route]._AutoRouteNbPt;
    const double length = LengthOf(router.PointsOf(route));
    const double cost = kPointCost * pointCount + length + kCrossingCost * crossings;
    router.trace.Detail(" Valid route ", route, " Length ", length, " nbpt ", pointCount);
    if (!BeatsBest(router, cost, pointCount)) return;

    router.trace.Detail(" New best route ", route);
    router._AutoBestRoute = route;
    router._AutoBestCost = cost;
}

/// The room that a search makes in the lists that grow with it, for a number of candidates and, for each, some points,
/// legs and rows of constraints, and the segments whose findings its checks keep.
struct Room {
    int candidates;
    std::size_t pointsEach;
    std::size_t legsEach;
    std::size_t rowsEach;
    int segmentsEach;
};

/// A search whose first candidate collides mostly comes to dozens of candidates, and one that comes past those to
/// hundreds: made at once, their room saves the lists the many steps by which they would grow one candidate at a time.
/// A search that has come past a thousand is likely to reach the bound, and would spend much of its time moving its
/// tables as they grow: the legs that each candidate keeps for those derived from it are only a few points, and a
/// candidate names a dozen or so constraints.
constexpr int kLongerSearch = 32;
constexpr int kLongSearch = 1000;
/// A candidate brings one or two segments not seen before. The findings of a long search are left to grow: laid out
/// for the bound at once, their table would take longer to clear than it takes to grow.
constexpr Room kRoomForBranching{kLongerSearch, 8, 4, 8, 2};
constexpr Room kRoomForLonger{256, 8, 4, 8, 2};
// The two candidates derived from the last parent may pass the bound by one.
constexpr Room kRoomForLong{kMaxCandidates + 1, 64, 8, 16, 0};

void MakeRoomForSearch(Router& router, CollisionChecker& checker, const Room& room)
{
    const int candidates = room.candidates;
    const auto count = static_cast<std::size_t>(candidates);
    router._AutoRoutePoints.reserve(room.pointsEach * count);
    router.legPoints.reserve(room.legsEach * count);
    router.legEnds.reserve(room.legsEach * count);
    router.legStages.reserve(room.legsEach * count);
    router.keptLegs.reserve(count + 1);
    router.candidates.Reserve(candidates);
    router.inheritances.reserve(count + 1);
    router.distinctConstraints.Reserve(router.distinctConstraints.Size() + 2 * candidates);
    router.constraints.reserve(room.rowsEach * count);
    router.candidatesByConstraints.Reserve(candidates);
    router.candidatesByShape.Reserve(candidates);
    checker.MakeRoomFor(candidates, room.segmentsEach * candidates);
}

/// Before the first branching, the room for the rows of one candidate, which each branching writes, and for the
/// polylines whose clearance the clean-ups of the candidates test.
void MakeRoomToBranch(Router& router, CollisionChecker& checker)
{
    constexpr std::size_t kRowsOfOne = 64;
    constexpr int kTestedPolylines = 32;
    constexpr std::size_t kTestedPoints = 8 * kTestedPolylines;
    router.scratch.rows.reserve(kRowsOfOne);
    router.clearances.tested.Reserve(kTestedPolylines);
    router.clearances.points.reserve(kTestedPoints);
    MakeRoomForSearch(router, checker, kRoomForBranching);
}

/// The places for the legs that the search remembers grow with it, as far as they stay near at hand: as many as the
/// greatest power of two of the candidates come to, up to this many, for the legs to the end and again for the others.
constexpr int kMostPlacesOfLegs = 1024;

void MakeRoomForKnownLegs(Router& router, int passed, int route)
{
    constexpr int kFewestPlaces = 64;
    const int places = static_cast<int>(std::bit_floor(static_cast<unsigned>(std::min(route, kMostPlacesOfLegs))));
    if (places < kFewestPlaces || places <= passed) return;
    router.legsToEnd.assign(static_cast<std::size_t>(places), {});
    router.legsBetween.assign(static_cast<std::size_t>(places), {});
}

/// The search makes more room as it comes past certain candidates, once a candidate is checked: it has come past
/// `passed`, and now to `route`, which is in collision or not. Past candidates that it does not judge, nothing is done
/// meanwhile.
void MakeRoom(Router& router, CollisionChecker& checker, int passed, int route, bool collides)
{
    // Most candidates are judged once the search has made all its room.
    static_assert(kLongSearch <= kMostPlacesOfLegs);
    if (passed >= kMostPlacesOfLegs) [[likely]]
        return;
    const auto comesTo = [&](int candidates) { return passed < candidates && route >= candidates; };
    if (passed == 0 && collides) MakeRoomToBranch(router, checker);
    if (comesTo(kLongerSearch)) MakeRoomForSearch(router, checker, kRoomForLonger);
    if (comesTo(kLongSearch)) MakeRoomForSearch(router, checker, kRoomForLong);
    MakeRoomForKnownLegs(router, passed, route);
}

/// Scores a candidate, or replaces it by its detours. It stays untested when its clean-up fails.
Verdict Judge(Router& router, int route, const Examination& examination)
{
    const auto isDegenerate = [&] { return router.candidates[route]._AutoRouteNbPt < 2; };
    if (examination.collision && router.candidates.Size() < kMaxCandidates &&
        router.ConstraintCount() < kMaxConstraints)
        AutoAddNewRoutes(router, route, *examination.collision);
    if (examination.collision || examination.startsInCollision || isDegenerate()) return Verdict::Refused;

    if (AutoOptimizeSegments(router, route) != Status::Computed) return Verdict::Untested;
    RememberShape(router, route);
    if (isDegenerate()) return Verdict::Refused;
    Score(router, route, examination.crossings);
    return Verdict::Free;
}

/// The lists that the check and the branching of a candidate read, from its points to the constraints it names, and
/// what the candidate it derives from holds for it.
void PrefetchLists(const Router& router, int route)
{
    Prefetch(router.PointsOf(route));
    Prefetch(router.ConstraintRowsOf(route));
    if (route < std::ssize(router.inheritances)) Prefetch(router.inheritances[route]);
    const int parent = router.candidates[route]._AutoRouteFrom;
    if (parent == 0) return;
    Prefetch(router.candidates[parent]);
    if (parent < std::ssize(router.keptLegs)) Prefetch(router.keptLegs[parent]);
}

/// The constraints that the branching of a candidate walks first, past those that its parent's walk has met. It
/// meets a few of them before the collision.
void PrefetchConstraints(const Router& router, int route)
{
    constexpr std::size_t kFewConstraints = 4;
    const ConstraintRange constraints = router.ConstraintsOf(route);
    const auto walked = route < std::ssize(router.inheritances) ? router.inheritances[route].metBefore : 0;
    const std::size_t first = std::min(static_cast<std::size_t>(walked), constraints.size());
    for (std::size_t index = first; index < std::min(first + kFewConstraints, constraints.size()); ++index)
        Prefetch(constraints[index]);
}

bool IsUntested(const Router& router, int route)
{
    return route <= router.candidates.Size() && router.candidates[route]._AutoRouteStatus == Verdict::Untested;
}

/// Finds the candidates still to be judged. Judging one refuses none of those that are there already, so that the
/// first one after a candidate stays the first once found, and when there was none, the search for it goes on past
/// the last one looked at. The next candidate of a judgement is the one after the next of the judgement before, which
/// is thus looked for once.
class Lookahead {
public:
    /// The first candidate after `route` that is still to be judged, or the number after the last.
    int NextUntested(const Router& router, int route)
    {
        // Read in place, past the check of each position, since the loop stays within the list.
        const std::span<const Candidate> candidates{router.candidates.begin(), router.candidates.end()};
        const auto count = static_cast<int>(candidates.size());
        int found = route == _route ? _found - 1 : route;
        do ++found;
        while (found <= count && candidates[static_cast<std::size_t>(found) - 1]._AutoRouteStatus != Verdict::Untested);
        _route = route;
        _found = found;
        return found;
    }

private:
    int _route = 0; ///< The candidate asked about last, and the answer.
    int _found = 1;
};

/// A candidate is read long after it was built, from memory that the search has left since. While one is judged, the
/// next one to judge and the one after it are fetched ahead, past those refused as they were made: the lists of the
/// latter, and for the former what its lists name, whose records have come by then. Answers the next one, which stays
/// the next once the candidate is judged, unless it lies past the last one.
int Foresee(const Router& router, const CollisionChecker& checker, Lookahead& lookahead, int route)
{
    const int next = lookahead.NextUntested(router, route);
    const int afterNext = lookahead.NextUntested(router, next);
    if (afterNext <= router.candidates.Size()) PrefetchLists(router, afterNext);
    if (next > router.candidates.Size()) return next;
    checker.Foresee(next);
    PrefetchConstraints(router, next);
    return next;
}

/// The first candidate from `route` on that is still to be judged.
int FirstUntested(const Router& router, Lookahead& lookahead, int route)
{
    return IsUntested(router, route) ? route : lookahead.NextUntested(router, route);
}

} // namespace

Status AutoCleanCollision(Router& router)
{
    router.trace.Enter(kOperations, "AutoCleanCollision");
    CollisionChecker checker{router};
    Lookahead lookahead;
    int freeCount = 0;
    int passed = 0;
    // The table grows while it is visited, which makes the search breadth-first.
    for (int route = FirstUntested(router, lookahead, 1);
         route <= router.candidates.Size() && freeCount < kEnoughFreeCandidates;) {
        const int next = Foresee(router, checker, lookahead, route);
        const Examination examination = checker.AutoCheckCollision(route);
        MakeRoom(router, checker, passed, route, examination.collision.has_value());
        const Verdict verdict = Judge(router, route, examination);
        router.candidates[route]._AutoRouteStatus = verdict;
        if (verdict == Verdict::Free) ++freeCount;
        passed = route;
        route = FirstUntested(router, lookahead, next);
    }

    router.legsToEnd = {};
    router.legsBetween = {};
    if (router._AutoBestRoute != 0)
        router._AutoErrorStatus = Status::Computed;
    else if (router._AutoErrorStatus == Status::Computed)
        router.Fail(Status::NoFreeRoute, " ERROR : no collision free route");
    return router.trace.LeaveWith(router._AutoErrorStatus, kOperations, "AutoCleanCollision", "  route ",
                                  router._AutoBestRoute);
}

} // namespace routing
