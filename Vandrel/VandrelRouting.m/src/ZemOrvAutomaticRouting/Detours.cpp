#include "Hashing.h"
#include "Operations.h"
#include "Traces.h"

namespace routing {
namespace {

/// A way past an obstacle on one of its sides.
struct Detour {
    const char* name;
    ConstraintKind kind;
    Point first;
    Point second;
    std::size_t itineraryKey = 0; ///< That of the constraints of the candidate that takes it.
};

/// Equal for all constraint lists that pass the same obstacles on the same sides. It is built constraint after
/// constraint, so that the key of some leading constraints can be taken further.
[[gnu::always_inline]] inline std::size_t ItineraryKey(std::size_t key, const auto& constraints)
{
    for (const Constraint& constraint : constraints)
        key = Mixed(Mixed(key, constraint._AutoCstIndex), constraint._AutoCstKind);
    return key;
}

bool Repeats(const Constraint& constraint, const Constraint& earlier)
{
    return constraint._AutoCstIndex == earlier._AutoCstIndex && constraint._AutoCstKind == earlier._AutoCstKind &&
           AreParallel(constraint.line.direction, earlier.line.direction) && constraint.line.Holds(earlier.line.origin);
}

/// Candidates of one itinerary share their first constraints most often, and part in their last detours, which are
/// compared first.
bool RepeatsAll(const ConstraintRange& constraints, const ConstraintRange& earlier)
{
    if (constraints.size() != earlier.size()) return false;
    for (std::size_t position = constraints.size(); position > 0; --position)
        if (!Repeats(constraints[position - 1], earlier[position - 1])) return false;
    return true;
}

/// Candidates that pass the same obstacles on the same sides differ only in where they pass them, and on ordinary
/// sheets a dozen such shapes are the most that any search meets. Far from the origin, beyond about 1e13, the spacing
/// of doubles outgrows the tolerance of the comparison, so that no repeat is recognised: the shapes would then grow in
/// number until the candidate bound, each compared with all before it, and the search would take seconds.
constexpr int kMostShapesOfOneItinerary = 64;

/// What the candidates before one tell about it.
struct Precedent {
    int same = 0;           ///< An earlier candidate with the same constraints, 0 when there is none.
    bool isCrowded = false; ///< Whether its itinerary has been tried in too many shapes already.
};

/// What the candidates before one whose constraints have the given key tell about it.
Precedent FindPrecedent(const Router& router, const ConstraintRange& constraints, std::size_t key)
{
    Precedent precedent;
    int compared = 0;
    router.candidatesByConstraints.Visit(key, [&](const auto& earlier, int) {
        if (++compared > kMostShapesOfOneItinerary) {
            precedent.isCrowded = true;
            return false;
        }
        if (RepeatsAll(constraints, router.ConstraintsOf(earlier.value))) precedent.same = earlier.value;
        return precedent.same == 0;
    });
    return precedent;
}

/// Derives new candidates from one in collision: they share its constraints up to the collision, take a detour, and
/// go on to the handles that it met afterwards.
class Branching {
public:
    Branching(Router& router, int parent, const Collision& collision)
        : _router{router}, _trace{router.trace}, _isTraced{_trace.IsOn()}, _parent{parent}, _collision{collision},
          _direction{DirectionBetween(collision.PtMin, collision.QMin)}, _rows{router.scratch.rows}
    {
        // The parent's points, constraints and handles stay in place until a candidate is added.
        const PointSpan points = _router.PointsOf(_parent);
        const ConstraintRange constraints = _router.ConstraintsOf(_parent);
        const std::span<const Constraint> handles = _router.Handles();
        CountConstraintsMet(points, constraints, handles, TakeOverInheritedWalk());
        // Under a trace, the new candidates build all their legs afresh.
        if (!_isTraced) ForeseeInheritedLegs(_router, _parent, _constraintsMet);
        StartRows(constraints);
        FindRemainingHandles(points, handles);
        SumUpInherited(Inherited());
    }

    /// The itinerary key of the candidate that takes a detour of this kind, which its check for repeats looks up:
    /// that of the constraints it inherits, then of the two constraints of the detour, then of the handles.
    std::size_t ItineraryKeyOf(ConstraintKind kind) const
    {
        const int obstacle = _collision.obstacle.number;
        const std::size_t detour = Mixed(Mixed(Mixed(Mixed(_inheritedKey, obstacle), kind), obstacle), -kind);
        const ConstraintRange handles{_router.distinctConstraints, RemainingHandles()};
        return ItineraryKey(detour, handles);
    }

    /// Has the lookup of the candidate that takes a detour fetched ahead, which for the second one can come while the
    /// first one is built.
    void Foresee(const Detour& detour) const { _router.candidatesByConstraints.Prefetch(detour.itineraryKey); }

    /// The sides on which the inherited constraints pass the reference route met, along the detours; none when they
    /// do not pass it at all. Their walk can come while the lookups are fetched.
    void FindSidesPassed()
    {
        if (_collision.obstacle.kind != Obstacle::kRefRoute || (_refsPassed & RefBit(_collision.obstacle.number)) == 0)
            return;
        for (const Constraint& constraint : Inherited())
            if (constraint._AutoCstIndex == _collision.obstacle.number &&
                (constraint._AutoCstKind == kRefMinSide || constraint._AutoCstKind == kRefMaxSide) &&
                AreParallel(constraint.line.direction, _direction))
                (constraint._AutoCstKind == kRefMinSide ? _passesMinSide : _passesMaxSide) = true;
    }

    void AddCandidate(const Detour& detour)
    {
        _trace.Detail(" new route ", detour.name, " from ", _parent);
        const int firstConstraint = _router.ConstraintCount() + 1;
        AppendConstraints(detour);
        _router.candidates.Append({._AutoRouteFirstPt = _router.NextRoutePoint(),
                                   ._AutoRouteFirstCst = firstConstraint,
                                   ._AutoRouteNbCst = _router.ConstraintCount() + 1 - firstConstraint,
                                   ._AutoRouteFrom = _parent});
        const int route = _router.candidates.Size();
        RecordInheritance(route);
        _trace.FineDetail(" new route ", route, " created from ", _parent, " (Pt", detour.name, ")   cst ",
                          firstConstraint + _constraintsMet);
        if (IsPointless(route, detour)) {
            _router.candidates[route]._AutoRouteStatus = Verdict::Refused;
            return;
        }
        AutoComputeAllSegments(_router);
        // The points of both are at hand, and the collision checker will need what they share before the collision,
        // unless it is refused already and never checked.
        Candidate& candidate = _router.candidates[route];
        if (!_isTraced && candidate._AutoRouteStatus == Verdict::Untested)
            candidate.segmentsLikeFrom =
                SegmentsInCommon(_router.PointsOf(route), _router.PointsOf(_parent), _collision.segment - 1);
    }

private:
    /// The new candidates name the same constraints, but for the two of their detours, which follow those they
    /// inherit.
    static constexpr std::size_t kDetourRows = 2;

    void StartRows(const ConstraintRange& constraints)
    {
        const std::span<const int> inherited = constraints.rows.first(static_cast<std::size_t>(_constraintsMet));
        _rows.assign(inherited.begin(), inherited.end());
        for (std::size_t place = 0; place < kDetourRows; ++place) _rows.push_back(0);
    }

    ConstraintRange Inherited() const
    {
        return {_router.distinctConstraints, std::span{_rows}.first(static_cast<std::size_t>(_constraintsMet))};
    }

    std::span<const int> RemainingHandles() const
    {
        return std::span{_rows}.subspan(static_cast<std::size_t>(_constraintsMet) + kDetourRows);
    }

    static bool SegmentLiesOn(PointSpan points, int segment, const Constraint& constraint)
    {
        return constraint.line.Holds(points[segment - 1], points[segment]);
    }

    bool PassHandleOn(PointSpan points, std::span<const Constraint> handles, int segment)
    {
        if (_handlesMet == std::ssize(handles) || !SegmentLiesOn(points, segment, handles[_handlesMet])) return false;
        _trace.Detail("     initial constraint ", _handlesMet + 1);
        ++_handlesMet;
        return true;
    }

    bool LiesBeforeCollision(PointSpan points, int segment, const Constraint& constraint) const
    {
        const Point& corner = points[segment - 1];
        return segment < _collision.segment ||
               corner.DistanceTo(constraint.line.origin) < corner.DistanceTo(_collision.point);
    }

    /// The walk of the parent's own parent met the constraints that the parent inherits from it, and up to the segment
    /// on which the last of them lies, it found on each segment the next constraint, still one of those, off the
    /// segment. This walk finds the same on the segments that the two share bit for bit, as long as they all come
    /// before the collision; a trace shows each step. Answers the segment on which to go on.
    int TakeOverInheritedWalk()
    {
        const Inheritance& inherited = InheritanceOf(_parent);
        if (_isTraced || inherited.metBefore >= inherited.constraints || inherited.segment > _collision.segment ||
            _router.candidates[_parent].segmentsLikeFrom < inherited.segment - 1)
            return 1;
        _constraintsMet = inherited.metBefore;
        _handlesMet = inherited.handlesBefore;
        _lastMet = {inherited.segment, inherited.metBefore, inherited.handlesBefore};
        return inherited.segment;
    }

    /// The first segment from `segment` on, up to the collision, on which `constraint` lies; one past the collision
    /// when there is none.
    int NextSegmentOn(PointSpan points, int segment, const Constraint& constraint) const
    {
        const Line line = constraint.line;
        const int last = _collision.segment;
        while (segment <= last && !line.Holds(points[segment - 1], points[segment])) ++segment;
        return segment;
    }

    /// Meets the constraints in their order, each on a segment from that of the one before on, up to the collision and
    /// before it.
    void CountConstraintsMet(PointSpan points, const ConstraintRange& constraints, std::span<const Constraint> handles,
                             int firstSegment)
    {
        for (int segment = firstSegment; _constraintsMet < std::ssize(constraints);) {
            const Constraint& next = constraints[_constraintsMet];
            segment = NextSegmentOn(points, segment, next);
            if (segment > _collision.segment || !LiesBeforeCollision(points, segment, next)) break;
            if (_lastMet.segment != segment) _lastMet = {segment, _constraintsMet, _handlesMet};
            _trace.Detail(" seg ", segment, " linked to cst ", _constraintsMet + 1);
            ++_constraintsMet;
            PassHandleOn(points, handles, segment);
        }
        if (PassHandleOn(points, handles, _collision.segment))
            _trace.Detail("     collision on segment linked to initial constraint ", _handlesMet, " skept");
    }

    /// The first candidate and those made otherwise than by a collision inherit nothing.
    const Inheritance& InheritanceOf(int route) const
    {
        static const Inheritance kNothing{};
        return route < std::ssize(_router.inheritances) ? _router.inheritances[route] : kNothing;
    }

    void RecordInheritance(int route)
    {
        std::vector<Inheritance>& inheritances = _router.inheritances;
        const Inheritance inheritance{_constraintsMet,        _lastMet.segment, _lastMet.metBefore,
                                      _lastMet.handlesBefore, _inheritedKey,    _refsPassed};
        // Past the first candidates, which inherit nothing, each one comes next.
        if (std::ssize(inheritances) == route) return inheritances.push_back(inheritance);
        if (std::ssize(inheritances) < route) inheritances.resize(static_cast<std::size_t>(route) + 1);
        inheritances[route] = inheritance;
    }

    static std::uint64_t RefBit(int ref) { return std::uint64_t{1} << (static_cast<unsigned>(ref) % 64); }

    /// The key of the constraints that the parent inherits, and the reference routes that they pass, are known and
    /// taken further when they are all met. Of fewer, those routes are among the known ones.
    void SumUpInherited(const ConstraintRange& inherited)
    {
        const Inheritance& known = InheritanceOf(_parent);
        _refsPassed = known.refsPassed;
        if (_constraintsMet < known.constraints) {
            _inheritedKey = ItineraryKey(0, inherited);
            return;
        }
        const ConstraintRange added{inherited.table,
                                    inherited.rows.subspan(static_cast<std::size_t>(known.constraints))};
        _inheritedKey = ItineraryKey(known.key, added);
        for (const Constraint& constraint : added)
            if (constraint._AutoCstKind == kRefMinSide || constraint._AutoCstKind == kRefMaxSide)
                _refsPassed |= RefBit(constraint._AutoCstIndex);
    }

    void FindRemainingHandles(PointSpan points, std::span<const Constraint> handles)
    {
        const int segmentCount = static_cast<int>(points.size()) - 1;
        _trace.Detail(" add remaining constraints indCstInit ", _handlesMet + 1, " nb cst init ", handles.size());
        for (int handle = _handlesMet + 1; handle <= std::ssize(handles); ++handle) {
            int segment = _collision.segment + 1;
            while (segment <= segmentCount && !SegmentLiesOn(points, segment, handles[handle - 1])) ++segment;
            if (segment > segmentCount) continue;
            _trace.Detail(" seg ", segment, " linked to initial cst ", handle);
            _rows.push_back(handle);
        }
    }

    /// Each branching appends four constraints, a call apiece were they not made in place.
    [[gnu::flatten]] void AppendConstraints(const Detour& detour)
    {
        ZemList<Constraint>& distinct = _router.distinctConstraints;
        distinct.Append({{detour.first, _direction}, detour.kind, _collision.obstacle.number});
        distinct.Append({{detour.second, _direction}, -detour.kind, _collision.obstacle.number});
        const auto detourRows = std::span{_rows}.subspan(static_cast<std::size_t>(_constraintsMet), kDetourRows);
        detourRows[0] = distinct.Size() - 1;
        detourRows[1] = distinct.Size();
        _router.constraints.insert(_router.constraints.end(), _rows.begin(), _rows.end());
    }

    /// Remembers the candidate for those to come, which compare themselves with every one before them. Its
    /// constraints are those of the rows just appended.
    bool IsPointless(int route, const Detour& detour)
    {
        const bool isPointless = IsRefused(route, {_router.distinctConstraints, _rows}, detour);
        _router.candidatesByConstraints.Insert(detour.itineraryKey, route);
        return isPointless;
    }

    /// The candidates before are looked up only for one that nothing else refuses.
    bool IsRefused(int route, const ConstraintRange& constraints, const Detour& detour) const
    {
        if (GoesBackAndForth(constraints, detour)) {
            _trace.Detail(" route ", route, " contains a back and forth of constraints : not created ");
            return true;
        }
        if (ChangesSidesOfRefRoute(detour)) {
            _trace.Detail(" route ", route, " contains a constraint on another side of the same ref route ");
            return true;
        }
        const Precedent precedent = FindPrecedent(_router, constraints, detour.itineraryKey);
        if (precedent.same != 0)
            _trace.Detail(" route ", route, " has the same constraints than the route ", precedent.same);
        else if (precedent.isCrowded)
            _trace.Detail(" route ", route, " passes its obstacles as too many routes before it ");
        else
            return false;
        return true;
    }

    /// Whether the detour sets out from where the previous one ended, in the opposite direction.
    bool GoesBackAndForth(const ConstraintRange& constraints, const Detour& detour) const
    {
        constexpr std::size_t kTwoDetours = 4;
        const bool isMinSide = detour.kind == kBoxMinSide || detour.kind == kRefMinSide;
        const std::size_t counted = constraints.size() - (isMinSide ? RemainingHandles().size() : 0);
        if (_constraintsMet == 0 || counted < kTwoDetours) return false;

        const Constraint& previous = constraints[_constraintsMet - 1];
        return previous._AutoCstKind != kHandle &&
               previous.line.origin.SquareDistanceTo(detour.first) < kFine * kFine &&
               AreOpposite(previous.line.direction, _direction);
    }

    /// The detour and the handles after it pass on no side of a reference route, so only the inherited constraints
    /// can pass on the other one.
    bool ChangesSidesOfRefRoute(const Detour& detour) const
    {
        if (_collision.obstacle.kind != Obstacle::kRefRoute) return false;
        return detour.kind == kRefMinSide ? _passesMaxSide : _passesMinSide;
    }

    Router& _router;
    const Tracer& _trace;
    const bool _isTraced; ///< Whether a trace runs, which it does for the whole branching or not at all.
    int _parent;
    const Collision& _collision;
    Vector _direction; ///< Of the detours on both sides.
    int _constraintsMet = 0;
    int _handlesMet = 0;
    /// The segment on which the last constraint met lies, with the constraints and handles met before it.
    struct {
        int segment = 0;
        int metBefore = 0;
        int handlesBefore = 0;
    } _lastMet;
    /// Those of the new candidates, from the router's scratch: the inherited ones, two places for those of the detour,
    /// and the handles that the parent met after the collision.
    std::vector<int>& _rows;
    std::size_t _inheritedKey = 0; ///< The itinerary key of the constraints met before the collision.
    std::uint64_t _refsPassed = 0; ///< The reference routes that those pass, as `Inheritance` keeps them.
    bool _passesMinSide = false;   ///< Whether those pass the reference route met on its min side, along the detours.
    bool _passesMaxSide = false;
};

} // namespace

void AutoAddNewRoutes(Router& router, int route, const Collision& collision)
{
    if (router.trace.Debugs()) PrintBranchingEntry(route, collision);
    const bool isBox = collision.obstacle.kind == Obstacle::kBox;
    Branching branching{router, route, collision};
    Detour detours[] = {{"Min", isBox ? kBoxMinSide : kRefMinSide, collision.PtMin, collision.QMin},
                        {"Max", isBox ? kBoxMaxSide : kRefMaxSide, collision.PtMax, collision.QMax}};
    for (Detour& detour : detours) {
        detour.itineraryKey = branching.ItineraryKeyOf(detour.kind);
        branching.Foresee(detour);
    }
    branching.FindSidesPassed();
    for (const Detour& detour : detours) branching.AddCandidate(detour);
    router.trace.LeaveWith(S_OK, kOperations, "AutoAddNewRoutes");
}

} // namespace routing
