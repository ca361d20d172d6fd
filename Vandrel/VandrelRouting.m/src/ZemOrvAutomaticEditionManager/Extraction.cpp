// Finds the line constraints that hold a route's shape: the route is computed again and again, and each time pinned
// where it first strays from that shape.

#include "ExplicitEdits.h"
#include "Stacking.h"

namespace edition {
namespace {

/// A shape needs one constraint per segment at most; far beyond that, the constraints are undoing each other.
constexpr int kMaxConstraintsPerPoint = 2;

/// The router leaves an oblique end by the clearance and no further, so the shape has to do the same.
void ShortenObliqueEnd(Points& shape, RouteEnd end, double clearance)
{
    const Vector stub = EndSegment(shape, end);
    const Vector direction = stub.Normalized();
    const bool isOblique = std::min(std::abs(direction.x), std::abs(direction.y)) > _EditLengthTolerance;
    if (shape.Size() < 3 || !isOblique || IsSameLength(stub.Norm(), clearance)) return;

    const int corner = IndexFromEnd(end, shape.Size(), 1);
    const int inner = IndexFromEnd(end, shape.Size(), 2);
    const Vector onward = DirectionBetween(shape[corner], shape[inner]);
    shape[corner] = shape[IndexFromEnd(end, shape.Size())] + clearance * direction;
    shape.InsertAt(std::max(corner, inner), FootOnLine(shape[corner], shape[inner], onward));
}

Points ShapeToHold(const Sheet& sheet, int route)
{
    Points shape = sheet.RoutePoints(route).Copy();
    for (const RouteEnd end : kRouteEnds) ShortenObliqueEnd(shape, end, sheet.Route(route).Clearance(end));
    return shape;
}

/// False when there is no route to be had, even across the other routes.
bool Recompute(Sheet& sheet, int route)
{
    ElementRow& element = sheet.Element(route);
    element._EditElementStatus = Status::ToUpdate;
    const int outcome = EditComputeElement(sheet, route);
    if (outcome == kChanged) return true;

    const int fallbackOutcome = EditComputeElement(sheet, route, {}, ComputeMode::Fallback);
    if (fallbackOutcome == kChanged) element._EditElementDiag = kDiagFallback;
    return outcome == kUnchanged || fallbackOutcome <= kChanged;
}

/// The first point of the shape, after its start, that the route does not have; 0 when it has all.
int FirstStrayPoint(const PointRange& shape, const PointRange& route)
{
    for (int index = 2; index <= shape.Size(); ++index)
        if (index > route.Size() || shape[index].SquareDistanceTo(route[index]) > _EditNumericTolerance) return index;
    return 0;
}

/// Holds the segment that leaves the stray point, unless the one that arrives there has to be put right first.
ConstraintRow ConstraintAt(const PointRange& shape, const PointRange& route, int stray)
{
    const Vector arriving = shape.Direction(stray - 1);
    const bool arrivesOffLine = std::abs(Cross(arriving, route.Segment(stray - 1))) > _EditLengthTolerance;
    const bool leavesAslant = std::abs(Dot(arriving, shape.Segment(stray))) > _EditLengthTolerance;
    const int segment = arrivesOffLine && leavesAslant ? stray - 1 : stray;
    return {._EditCstSegment = segment, ._EditCstPoint = shape[segment], ._EditCstDirection = shape.Direction(segment)};
}

bool Repeats(const ConstraintRow& constraint, const ConstraintRow& previous)
{
    return previous.IsLine() && AreParallel(previous._EditCstDirection, constraint._EditCstDirection) &&
           previous._EditCstPoint.SquareDistanceTo(constraint._EditCstPoint) <= _EditNumericTolerance;
}

/// Adds constraints until the computed route has the shape; `points` and `directions` receive all that were tried.
bool PinToShape(Sheet& sheet, int route, const Points& shape, Points& points, Vectors& directions)
{
    for (int previous = 0; Recompute(sheet, route);) {
        const PointRange computed = sheet.RoutePoints(route);
        const int stray = FirstStrayPoint(shape, computed);
        if (stray == 0) return true;
        if (stray == shape.Size() || stray > computed.Size()) return false; // No segment is left to hold.
        if (points.Size() >= kMaxConstraintsPerPoint * shape.Size()) return false;

        ConstraintRow constraint = ConstraintAt(shape, computed, stray);
        points.Append(constraint._EditCstPoint);
        directions.Append(constraint._EditCstDirection);
        if (previous != 0 && Repeats(constraint, sheet.constraints[previous])) return false;

        constraint._EditCstRoute = route;
        previous = sheet.AppendConstraint(constraint);
    }
    return false;
}

} // namespace

HRESULT EditExtractExplitConstraints(Sheet& sheet, int route, Points& points, Vectors& directions)
{
    const CallTrace trace{sheet, "EditExtractExplitConstraints", route};
    points.RemoveAll();
    directions.RemoveAll();
    if (!IsDrawnRoute(sheet, route)) return Refuse(sheet, " ERROR invalid route ", route);

    const Points shape = ShapeToHold(sheet, route);
    sheet.DropConstraints(route);
    // Still counted in the family of the last move, the route would heed no constraint of its own.
    LeaveFamily(sheet.Route(route));

    const ZemScopedValue keepEndConstraint{sheet._EditKeepEndCst, true};
    if (PinToShape(sheet, route, shape, points, directions)) return trace.Exit();
    TraceDetail(sheet, " ERROR impossible to create equivalent constraints to the route ", route);
    return trace.Exit(E_FAIL);
}

HRESULT HoldShapes(Sheet& sheet, int firstRoute, int secondRoute)
{
    Points points;
    Vectors directions;
    const HRESULT result = EditExtractExplitConstraints(sheet, firstRoute, points, directions);
    return FAILED(result) ? result : EditExtractExplitConstraints(sheet, secondRoute, points, directions);
}

} // namespace edition
