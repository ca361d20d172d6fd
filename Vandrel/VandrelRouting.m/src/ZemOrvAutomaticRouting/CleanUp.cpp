#include "Contacts.h"
#include "Operations.h"

namespace routing {
namespace {

/// The shortest segment that a clean-up leaves, and the least it must gain.
constexpr double kMinLeg = 0.1;

Vector NearerAxis(const Vector& vector)
{
    return std::abs(vector.x) > std::abs(vector.y) ? Vector{1, 0} : Vector{0, 1};
}

/// The parameter of the point of a line that is level with `target`, as measured along `axis`.
double LevelWith(const Line& line, const Point& target, const Vector& axis)
{
    return Dot(axis, target - line.origin) / Dot(axis, line.direction);
}

enum class Way { Forwards, Backwards };

/// The points around one segment, read in either direction, so that a pattern and its mirror image are written once.
/// The segment runs from point 0 to point 1.
class Neighbourhood {
public:
    Neighbourhood(const Router& router, const Points& points, int segment, Way way)
        : _router{router}, _points{points}, _origin{way == Way::Forwards ? segment : segment + 1},
          _step{way == Way::Forwards ? 1 : -1}
    {
    }

    bool Has(int offset) const { return _points.HasPosition(PositionOf(offset)); }
    Point operator[](int offset) const { return _points[PositionOf(offset)]; }
    bool IsExtremity(int offset) const { return PositionOf(offset) == 1 || PositionOf(offset) == _points.Size(); }
    int PositionOf(int offset) const { return _origin + offset * _step; }

    /// The length that a segment must keep from this point on: its stub at an extremity, else `otherwise`.
    double RoomAt(int offset, double otherwise) const
    {
        if (!IsExtremity(offset)) return otherwise;
        return PositionOf(offset) == 1 ? _router._AutoStartClearance : _router._AutoEndClearance;
    }

private:
    const Router& _router;
    const Points& _points;
    int _origin;
    int _step;
};

/// Rewrites the patterns of a route that make it longer or more crooked than the obstacles require. Segment i runs
/// from vertex i to vertex i + 1. Each pattern tests only the pieces that it would add, and answers whether it applied.
/// It rewrites a copy of the route's points in `points`, whatever that held.
class CleanUp {
public:
    CleanUp(const Router& router, int route, Points& points)
        : _router{router}, _trace{router.trace}, _route{route}, _points{points}
    {
        _points.AssignAll(router.PointsOf(route).begin(), router.PointsOf(route).end());
    }

    void Straighten()
    {
        // Two of the patterns remove no point, so nothing else bounds the changes on wild input.
        constexpr int kSpareChanges = 100;
        for (int changes = 2 * Size() + kSpareChanges; changes > 0 && CleanFirstPattern();) --changes;
    }

    void CentreJogs()
    {
        for (int i = 3; i < Size() - 2; ++i) {
            const Vector before = Span(i - 1);
            const Vector after = Span(i + 1);
            if (Turn(i) * Turn(i + 1) < 0 && std::abs(Cross(before.Normalized(), after.Normalized())) < kCoarse &&
                std::abs(before.Norm() - after.Norm()) > kCoarse)
                Traced("AutoSlideSegment", &CleanUp::AutoSlideSegment, i);
        }
    }

private:
    int Size() const { return _points.Size(); }
    Vector Span(int segment) const { return _points[segment + 1] - _points[segment]; }
    double Turn(int vertex) const { return Cross(Span(vertex - 1), Span(vertex)); }
    Neighbourhood Around(int segment, Way way) const { return {_router, _points, segment, way}; }
    bool IsClear(std::initializer_list<Point> polyline) const { return AutoCheckBBox(_router, polyline); }

    /// A segment that the caller has fixed with a handle never moves.
    bool IsFixed(int segment) const
    {
        return std::ranges::any_of(_router.Handles(), [&](const Constraint& handle) {
            return handle.line.Holds(_points[segment], _points[segment + 1]);
        });
    }

    /// Replaces the vertices from one position to another, given in either order, by a single one.
    void Merge(int position, int otherPosition, Point vertex)
    {
        const int first = std::min(position, otherPosition);
        for (int last = std::max(position, otherPosition); last > first; --last) _points.RemovePosition(last);
        _points[first] = vertex;
    }

    bool Traced(const char* name, bool (CleanUp::*operation)(int), int vertex)
    {
        _trace.Enter(kCleanUps, name, " route ", _route, "  ind pt ", vertex);
        const bool changed = (this->*operation)(vertex);
        _trace.LeaveWith(S_OK, kCleanUps, name);
        return changed;
    }

    /// Traces the pattern that has just applied; always true.
    bool Applied(const char* family, int pattern) const
    {
        _trace.Dump(kPrimitives, _points, " ******* DUMP ROUTE ", _route, " AFTER CLEAN ", family, " TYPE ", pattern,
                    " ********");
        _trace.FineDetail(" =============================");
        return true;
    }

    bool CleanFirstPattern()
    {
        for (int i = 2; i < Size() - 1; ++i) {
            const double twist = Turn(i) * Turn(i + 1);
            if (twist > 0 ? Traced("AutoCleanUTurn", &CleanUp::AutoCleanUTurn, i)
                          : Traced("AutoCleanStep", &CleanUp::AutoCleanStep, i))
                return true;
            const bool isStaircase = i < Size() - 2 && twist < 0 && Turn(i + 1) * Turn(i + 2) < 0;
            if (isStaircase && Traced("AutoCleanStair", &CleanUp::AutoCleanStair, i)) return true;
        }
        return false;
    }

    /// Segment i is the bottom of the U, and its neighbours are the legs.
    bool AutoCleanUTurn(int i)
    {
        const auto applied = [&](int pattern) {
            _trace.Detail(" clean UTurn ", pattern, " on vertex ", i);
            return Applied("UTURN", pattern);
        };
        if (IsFixed(i)) return false;
        if (CutAcrossU(Around(i, Way::Forwards), kMinLeg)) return applied(1);
        if (CutAcrossU(Around(i, Way::Backwards), 0)) return applied(2);
        if (RaiseBottomToIncomingLeg(i)) return applied(3);
        if (RaiseBottomToOutgoingLeg(i)) return applied(4);
        return false;
    }

    /// Extends the segment after the U backwards until it meets the U's first leg, which must get shorter by `minGain`.
    bool CutAcrossU(const Neighbourhood& at, double minGain)
    {
        if (!at.Has(3)) return false;
        const Line extended{at[3], at[2] - at[3]};
        if (Dot(extended.direction, at[2] - at[0]) > 0) return false;
        if (at.IsExtremity(3) && !IsAlongAxis(extended.direction)) return false;

        const Line leg{at[-1], DirectionBetween(at[-1], at[0])};
        const auto meeting = Meet(leg, extended);
        if (!meeting) return false;
        const auto [onLeg, onExtended] = *meeting;
        const bool fits = onLeg > at.RoomAt(-1, kMinLeg) && onLeg < at[-1].DistanceTo(at[0]) - minGain;
        if (!(fits && onExtended > 1) || !IsClear({leg.At(onLeg), at[2]})) return false;
        Merge(at.PositionOf(0), at.PositionOf(2), leg.At(onLeg));
        return true;
    }

    /// How far the bottom of a U can rise along its first leg: to the leg's start, or to the end of the stub there.
    static Point TopOfLeg(const Neighbourhood& at)
    {
        if (!at.IsExtremity(-1)) return at[-1];
        const double stubLength = at.RoomAt(-1, 0);
        return at[-1].DistanceTo(at[0]) > stubLength ? at[-1] + stubLength * DirectionBetween(at[-1], at[0]) : at[0];
    }

    /// The point of the second leg of a U that is level with `top`, if the leg gets shorter there and keeps its room.
    static std::optional<Point> FootOnSecondLeg(const Neighbourhood& at, const Vector& direction, const Point& top,
                                                const Vector& axis)
    {
        const Line leg{at[2], direction};
        const double length = LevelWith(leg, top, axis);
        if (length > at.RoomAt(2, kMinLeg) && length < at[2].DistanceTo(at[1]) - kMinLeg) return leg.At(length);
        return std::nullopt;
    }

    void RaiseBottom(const Neighbourhood& at, const Point& top, const Point& foot)
    {
        if (at.IsExtremity(-1)) {
            _points[at.PositionOf(0)] = top;
            _points[at.PositionOf(1)] = foot;
        } else {
            Merge(at.PositionOf(0), at.PositionOf(1), foot);
        }
    }

    bool RaiseBottomToIncomingLeg(int i)
    {
        const Neighbourhood at = Around(i, Way::Forwards);
        const Vector leg = DirectionBetween(at[2], at[1]);
        const Vector axis = NearerAxis(leg);
        const Point top = TopOfLeg(at);
        const auto foot =
            FootOnSecondLeg(at, _router._AutoImplicitMode ? leg : NegatedIf(Dot(axis, leg) < 0, axis), top, axis);
        if (!foot) return false;
        const bool makesNewU = at.Has(-2) && Dot(*foot - at[1], at[-1] - at[-2]) < 0;
        if (makesNewU || !IsClear({*foot, top})) return false;
        RaiseBottom(at, top, *foot);
        return true;
    }

    bool RaiseBottomToOutgoingLeg(int i)
    {
        const Neighbourhood at = Around(i, Way::Backwards);
        const Vector leg = DirectionBetween(at[2], at[1]);
        const Vector outgoing = at[0] - at[-1];
        Vector axis = NearerAxis(leg);
        if (_router._AutoImplicitMode) axis = at.IsExtremity(-1) ? outgoing : NearerAxis(outgoing);
        const Point top = TopOfLeg(at);
        const auto foot = FootOnSecondLeg(at, leg, top, axis);
        if (!foot) return false;
        const bool foldsBack = at.Has(-2) && Dot(at[-1] - *foot, at[-2] - at[-1]) < 0;
        if (foldsBack || !IsClear({*foot, top})) return false;
        RaiseBottom(at, top, *foot);
        return true;
    }

    /// Only routes with oblique segments have steps where one outer segment crosses the line of the other.
    bool AutoCleanStep(int i)
    {
        if (IsFixed(i)) return false;
        const bool runSameWay = Dot(Span(i - 1), Span(i + 1)) > 0;
        return ExtendOverStep(Around(i, runSameWay ? Way::Forwards : Way::Backwards)) &&
               Applied("STEP", runSameWay ? 1 : 2);
    }

    /// Extends the segment before the step until it meets the one after it.
    bool ExtendOverStep(const Neighbourhood& at)
    {
        const Line extended{at[-1], at[0] - at[-1]};
        const Line crossed{at[2], DirectionBetween(at[2], at[1])};
        const bool straddles = Cross(extended.direction, at[2] - at[0]) * Cross(extended.direction, at[1] - at[0]) < 0;
        if (!straddles || AreParallel(extended.direction, crossed.direction)) return false;
        if (at.IsExtremity(-1) && !IsAlongAxis(extended.direction)) return false;

        const auto meeting = Meet(extended, crossed);
        if (!meeting || !(meeting->onFirst > 1 && meeting->onSecond >= at.RoomAt(2, 0))) return false;
        const Point corner = crossed.At(meeting->onSecond);
        if (!IsClear({at[0], corner})) return false;
        Merge(at.PositionOf(0), at.PositionOf(1), corner);
        return true;
    }

    /// Three alternating turns from vertex i on. The two outer segments are taken as rays that point at the stairs.
    struct Staircase {
        int vertex;
        Line entry;
        Line exit;
        bool entryExtends; ///< An oblique stub keeps its length.
        bool exitExtends;
    };

    bool AutoCleanStair(int i)
    {
        if (IsFixed(i) || IsFixed(i + 1)) return false;
        const Line entry{_points[i], DirectionBetween(_points[i - 1], _points[i])};
        const Line exit{_points[i + 2], DirectionBetween(_points[i + 3], _points[i + 2])};
        const Staircase stairs{i, entry, exit, i > 2 || IsAlongAxis(entry.direction),
                               i < Size() - 3 || IsAlongAxis(exit.direction)};
        return JoinOuterSegments(stairs) || BridgeStairs(stairs);
    }

    /// Where two rays meet, if they do.
    static std::optional<Point> CornerOf(const Line& first, const Line& second)
    {
        const auto meeting = Meet(first, second);
        if (meeting && meeting->onFirst >= 0 && meeting->onSecond >= 0) return first.At(meeting->onFirst);
        return std::nullopt;
    }

    bool JoinOuterSegments(const Staircase& stairs)
    {
        const auto& [i, entry, exit, entryExtends, exitExtends] = stairs;
        const auto meeting = Meet(entry, exit);
        if (!meeting || !(Dot(entry.direction, exit.direction) < kFine) || !entryExtends || !exitExtends) return false;

        if (const auto corner = CornerOf(entry, exit)) {
            if (!IsClear({entry.origin, *corner, exit.origin})) return false;
            Merge(i, i + 2, *corner);
            return Applied("STAIR", 10);
        }
        if (meeting->onSecond >= 0) {
            const auto corner = CornerOf({entry.origin, Span(i).Normalized()}, exit);
            if (!corner || !IsClear({*corner, exit.origin})) return false;
            Merge(i + 1, i + 2, *corner);
            return Applied("STAIR", 11);
        }
        if (meeting->onFirst >= 0) {
            const auto corner = CornerOf(entry, {exit.origin, -Span(i + 1).Normalized()});
            if (!corner || !IsClear({*corner, entry.origin})) return false;
            Merge(i, i + 1, *corner);
            return Applied("STAIR", 12);
        }
        return false;
    }

    struct Bridge {
        Point corner;
        double length;
    };

    /// Extends one outer segment until it is level with the end of the other, and crosses over to that end.
    std::optional<Bridge> BridgeFrom(const Staircase& stairs, const Line& extended, const Line& other) const
    {
        const double reach = _router._AutoImplicitMode
                                 ? Dot(extended.direction, other.origin - extended.origin)
                                 : LevelWith(extended, other.origin, NearerAxis(extended.direction));
        const Point corner = extended.At(reach);
        if (!(reach > 0 && Dot(other.direction, corner - other.origin) > -kFine)) return std::nullopt;
        if (!IsClear({stairs.entry.origin, corner, stairs.exit.origin})) return std::nullopt;
        return Bridge{corner, other.origin.DistanceTo(corner) + reach};
    }

    bool BridgeStairs(const Staircase& stairs)
    {
        const auto& [i, entry, exit, entryExtends, exitExtends] = stairs;
        const auto fromExit = exitExtends ? BridgeFrom(stairs, exit, entry) : std::nullopt;
        const auto fromEntry = entryExtends ? BridgeFrom(stairs, entry, exit) : std::nullopt;
        if (fromExit && (!fromEntry || fromEntry->length > fromExit->length)) {
            Merge(i + 1, i + 2, fromExit->corner);
            return Applied("STAIR", 2);
        }
        if (!fromEntry) return false;
        Merge(i, i + 1, fromEntry->corner);
        return Applied("STAIR", 3);
    }

    /// Moves the middle segment of a Z halfway between its outer ends.
    bool AutoSlideSegment(int i)
    {
        if (IsFixed(i)) return false;
        const Point before = _points[i - 1];
        const Point after = _points[i + 2];
        const Vector direction = Span(i - 1).Normalized();
        const Vector half = 0.5 * Dot(direction, after - before) * direction;
        if (!IsClear({before, before + half, after - half, after})) return false;
        _points[i] = before + half;
        _points[i + 1] = after - half;
        _trace.Detail(" slided segment ", i, " in route ", _route);
        return true;
    }

    const Router& _router;
    const Tracer& _trace;
    int _route;
    Points& _points;
};

/// Runs one pass and writes its result over the candidate's points; those that it saves stay unused in the list. The
/// pass works in the router's room, which each candidate's passes take in turn.
void Apply(Router& router, int route, void (CleanUp::*pass)())
{
    Points& points = router.scratch.rewritten;
    CleanUp cleanUp{router, route, points};
    (cleanUp.*pass)();
    Candidate& candidate = router.candidates[route];
    std::ranges::copy(points, router._AutoRoutePoints.begin() + (candidate._AutoRouteFirstPt - 1));
    candidate._AutoRouteNbPt = points.Size();
    points.RemoveAll();
}

} // namespace

Status AutoOptimizeSegments(Router& router, int route)
{
    constexpr int kFewestPointsWorthCleaning = 5;
    router.trace.Enter(kOperations, "AutoOptimizeSegments  route ", route);
    Status status = Status::Computed;
    const int pointCount = router.candidates[route]._AutoRouteNbPt;
    if (pointCount >= kFewestPointsWorthCleaning) {
        Apply(router, route, &CleanUp::Straighten);
        if (router.candidates[route]._AutoRouteNbPt < pointCount) status = AutoOptimizeRoute(router, route);
        if (status == Status::Computed) Apply(router, route, &CleanUp::CentreJogs);
        ResampleShape(router, route);
        router.trace.Dump(kOperations, router.PointsOf(route), "=== DUMP OUTPUT OF OptimizeSegments OF ROUTE ", route,
                          " ===");
    }
    return router.trace.LeaveWith(status, kOperations, "AutoOptimizeSegments");
}

} // namespace routing
