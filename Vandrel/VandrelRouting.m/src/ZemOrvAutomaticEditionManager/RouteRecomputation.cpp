#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// A stacked end of the route is given more clearance after each failure before this attempt.
constexpr int kMaxAttemptsForStackedEnd = 5;

/// +1 for a left turn at a point and -1 for any other; 0 where the polyline has no corner.
int TurnAt(const PointRange& points, int index)
{
    if (index < 2 || index >= points.Size()) return 0;
    return Cross(points.Segment(index - 1), points.Segment(index)) > 0 ? 1 : -1;
}

/// The segment that a line constraint held on the former route, and the one that it holds on the new route.
struct HeldSegment {
    PointRange before;
    int segmentBefore;
    PointRange after;
    int segment;

    /// Compares the corners that lie some points on from the start of either segment.
    bool TurnDiffers(int steps) const
    {
        return TurnAt(after, segment + steps) != TurnAt(before, segmentBefore + steps);
    }

    bool TurnsDiffer() const
    {
        return segmentBefore > 0 && segment > 1 && segment < after.SegmentCount() && (TurnDiffers(0) || TurnDiffers(1));
    }

    bool IsUTurnWithOtherApproach() const
    {
        const auto isWellInside = [](const PointRange& points, int index) {
            return index > 2 && index < points.Size() - 2;
        };
        if (!isWellInside(after, segment) || !isWellInside(before, segmentBefore)) return false;
        const bool isUTurn = Dot(after.Segment(segment - 1), after.Segment(segment + 1)) < 0;
        const bool wasUTurn = TurnAt(before, segmentBefore) == TurnAt(before, segmentBefore + 1);
        return isUTurn && wasUTurn && (TurnDiffers(-1) || TurnDiffers(2));
    }

    bool HasSharpEdge() const
    {
        return segment > 1 &&
               (TurnsBackAt(after, segment) || (segment < after.SegmentCount() && TurnsBackAt(after, segment + 1)));
    }
};

/// Why a constraint no longer keeps the shape that it was taken from; null while it does.
const char* ReasonToRemove(const HeldSegment& held, const Vector& direction)
{
    if (Dot(held.after.Segment(held.segment), direction) < 0)
        return " constraint and segment orientations are inconsistent : constraint removed ";
    if (held.TurnsDiffer()) return " adjacent orientation change : constraint removed ";
    if (held.IsUTurnWithOtherApproach()) return " U turn kept but adjacent orientation change : constraint removed ";
    if (held.HasSharpEdge()) return " constraint forces a sharp edge can be removed ";
    return nullptr;
}

/// One computation of one route. It works on copies of the route's constraints, and writes them back on success.
class RouteComputation {
public:
    RouteComputation(Sheet& sheet, int route, ComputeMode mode)
        : _sheet{sheet}, _id{route}, _route{sheet.Route(route)}, _entry{sheet.selection.Find(route)},
          _request{.route = route, .ignoresRoutes = mode == ComputeMode::Fallback}
    {
    }

    int Run(const Transformation& motion)
    {
        if (!_sheet._EditKeepEndCst) EditConstraintsUpdate(_sheet, _id, Unmatched::Keep);
        if (!FindTerminal(RouteEnd::Start, motion) || !FindTerminal(RouteEnd::End, motion))
            return Fail(kDiagDegenerate);

        const int firstCopy = _request.firstConstraint = EditConstraintsDuplicate(_sheet, _id, motion);
        const RouteResult result = ComputeWithRetries();
        if (result.Succeeded()) WriteBackConstraints();
        RetireCopies(firstCopy);
        if (!result.Succeeded()) return Fail(result.error != 0 ? result.error : kDiagDegenerate);
        return Store(result.points);
    }

private:
    Terminal& TerminalAt(RouteEnd end) { return AtEnd(end, _request.start, _request.end); }

    bool IsStacked(RouteEnd end) const { return _sheet.HasStack(_route.Port(end)); }

    /// False when the end has no point or no direction to start from.
    bool FindTerminal(RouteEnd end, const Transformation& motion)
    {
        const int port = _route.Port(end);
        if (port == 0 && _route._EditRouteNbPoint == 0) return true; // Its point constraints say where it ends.

        auto extremity = port != 0 ? EditElementExtremity(_sheet, port) : MovedFreeEnd(end, motion);
        if (!extremity || extremity->direction == Vector{}) return false;
        AtEnd(end, _startPoint, _endPoint) = extremity->point;
        if (IsStacked(end)) extremity = extremity->Stacked(_sheet.Port(port)._EditPortStackDistance, _route.Stack(end));
        TerminalAt(end) = {*extremity, _route.Clearance(end), _sheet.OwnerOf(port)};
        return true;
    }

    std::optional<Extremity> MovedFreeEnd(RouteEnd end, const Transformation& motion) const
    {
        const auto extremity = EditElementExtremity(_sheet, _id, end);
        if (!extremity || !_entry || !_entry->IsEndSelected(end)) return extremity;
        return Extremity{motion * extremity->point, (motion * extremity->direction).Normalized()};
    }

    RouteResult ComputeWithRetries()
    {
        for (int attempt = 1;; ++attempt) {
            RouteResult result = EditComputeRouteManager(_sheet, _request);
            if (result.Succeeded()) {
                JoinStackedEndsToPorts(result.points);
                EditConstraintsUpdate(_sheet, result.points, _request.firstConstraint, Unmatched::Unmap);
                if (!RemoveDistortingConstraints(result.points)) return result;
            } else if (result.error == 0 || !Relax(attempt)) {
                return result;
            }
        }
    }

    void JoinStackedEndsToPorts(Points& points) const
    {
        if (_route._EditRouteFamily < 0) return;
        if (IsStacked(RouteEnd::Start)) points.InsertAt(1, _startPoint);
        if (IsStacked(RouteEnd::End)) points.Append(_endPoint);
    }

    /// In implicit mode constraints only keep a shape, so those that distort it instead are given up.
    bool RemoveDistortingConstraints(const Points& points)
    {
        const PointRange before = _sheet.RoutePoints(_id);
        if (!_sheet.IsImplicit() || before.Size() <= 2 || (_entry && _entry->IsFullySelected())) return false;

        bool removed = false;
        for (const int id : _sheet.ConstraintChain(_request.firstConstraint)) {
            ConstraintRow& copy = _sheet.constraints[id];
            if (!copy.IsLine() || copy._EditCstSegment <= 0) continue;
            const HeldSegment held{before, _sheet.constraints[copy._EditCstSource]._EditCstSegment, points,
                                   copy._EditCstSegment};
            if (const char* reason = ReasonToRemove(held, copy._EditCstDirection)) {
                TraceDetail(_sheet, reason);
                copy._EditCstType = ConstraintType::Deleted;
                copy._EditCstSegment = 0;
                removed = true;
            }
        }
        return removed;
    }

    /// After a failure, gives the stacked ends more room or else gives up implicit constraints; false when neither.
    bool Relax(int attempt)
    {
        const bool hasWidth = _route._EditRouteWidth != 0;
        const bool widensStart = hasWidth && IsStacked(RouteEnd::Start) && attempt < _sheet.routes.Size();
        const bool widensEnd = hasWidth && IsStacked(RouteEnd::End) && attempt < kMaxAttemptsForStackedEnd;
        if (widensStart) _request.start.clearance += _route._EditRouteWidth;
        if (widensEnd) _request.end.clearance += _route._EditRouteWidth;
        if (widensStart || widensEnd) return true;
        return _sheet.IsImplicit() && std::exchange(_request.firstConstraint, 0) != 0;
    }

    void WriteBackConstraints()
    {
        for (const int id : _sheet.ConstraintChain(_request.firstConstraint)) {
            const ConstraintRow& copy = _sheet.constraints[id];
            ConstraintRow& source = _sheet.constraints[copy._EditCstSource];
            source._EditCstType = copy._EditCstType;
            source._EditCstSegment = copy._EditCstSegment;
            source._EditCstVertex = copy._EditCstVertex;
            source._EditCstPoint = copy._EditCstPoint;
            source._EditCstDirection = copy._EditCstDirection;
        }
    }

    void RetireCopies(int firstCopy)
    {
        for (const int id : _sheet.ConstraintChain(firstCopy)) {
            ConstraintRow& copy = _sheet.constraints[id];
            copy._EditCstType = ConstraintType::Deleted;
            copy._EditCstRoute = 0;
            copy._EditCstSegment = copy._EditCstVertex = -1;
        }
    }

    int Fail(int diagnostic)
    {
        if (_sheet._EditErrorTrace > 0 || IsDumping(_sheet)) PrintLine(" ERROR impossible to compute element ", _id);
        _sheet.SetOutcome(_id, Status::Failed, diagnostic);
        _sheet.MarkChanged(_id);
        return diagnostic;
    }

    int Store(const Points& points)
    {
        _sheet.StoreRoutePoints(_id, points);
        _sheet.SetOutcome(_id, Status::Updated);
        TracePoints(_sheet, _id, points);

        const ElementRow& element = _sheet.Element(_id);
        const PointRange reference{_sheet._EditPoints, element._EditElementRefFirstPoint, element._EditElementNbPoint};
        const auto coincide = [](const Point& a, const Point& b) {
            return a.SquareDistanceTo(b) <= _EditNumericTolerance;
        };
        if (std::ranges::equal(points, reference, coincide)) return kUnchanged;

        _sheet.MarkChanged(_id);
        if (_entry && _entry->_EditSelNbPt < points.Size()) _entry->_EditSelPointFlag.assign(points.Size(), false);
        return kChanged;
    }

    Sheet& _sheet;
    int _id;
    const RouteRow& _route;
    SelectionEntry* _entry; ///< Null when the route is not selected.
    RouteRequest _request;
    Point _startPoint; ///< The two ends as they are before stacking shifts them.
    Point _endPoint;
};

} // namespace

int RecomputeRoute(Sheet& sheet, int route, const Transformation& transformation, ComputeMode mode)
{
    return RouteComputation{sheet, route, mode}.Run(transformation);
}

} // namespace edition
