/*
 * Keeps the constraints of a route in step with its points. EditGetImplicitConstraints replaces
 * them by one for each inner segment worth keeping, EditConstraintsDuplicate builds a second chain
 * that can follow a transformation, and both EditConstraintsUpdate overloads map a chain back onto
 * points through MapChain. Segments and vertices are counted from 1, so 0 in a constraint means
 * that it is mapped to nothing. EditGetLimitSegments finds the range between the stubs, which
 * bounds the work on a route's own points. EditGetRouteConstraints refreshes the mapping before it
 * reads it out.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// Whether the outermost segment only leads from a port to the route's place in its stack.
bool HasStackStub(const Sheet& sheet, int route, RouteEnd end)
{
    const int port = sheet.Route(route).Port(end);
    if (port == 0) return false;

    const Vector segment = EndSegment(sheet.RoutePoints(route), end);
    const auto extremity = EditElementExtremity(sheet, port);
    // The cross product of two unit vectors is the sine of their angle, so an end segment that
    // does not run along the port's direction counts as a stub whatever its length. One that does
    // run along it must pass the stack test below.
    if (extremity && std::abs(Cross(segment.Normalized(), extremity->direction)) > _EditAngularTolerance) return true;
    return sheet.Port(port).IsStacking() && IsSameLength(segment.Norm(), sheet.Port(port)._EditPortStackDistance);
}

/// False for a segment that is tiny, that a turn would not keep, or that the router would put there anyway.
bool IsWorthKeeping(const Sheet& sheet, int route, int segment, const LimitSegments& limits, bool translationOnly)
{
    const RouteRow& row = sheet.Route(route);
    const PointRange points = sheet.RoutePoints(route);
    if (points.Length(segment) < _EditMinLength) return false;
    if (!translationOnly && !sheet.IsRegular(points.Direction(segment))) return false;
    // With limits 1 to 5, segment 2 is dropped when segment 1 has just the length of the start
    // stub, and segment 4 when segment 5 has that of the end stub.
    if (segment - 1 == limits.first && IsSameLength(points.Length(limits.first), row.StubLength(RouteEnd::Start)))
        return false;
    return segment + 1 != limits.last || !IsSameLength(points.Length(limits.last), row.StubLength(RouteEnd::End));
}

bool HoldsSelectedPoints(const ConstraintRow& constraint, const SelectionEntry& entry)
{
    if (constraint.IsPoint()) return entry.IsPointSelected(constraint._EditCstVertex);
    // A line constraint on segment 3 needs points 3 and 4 both selected; with only one of them its
    // copy is not transformed.
    return constraint.IsLine() && entry.IsPointSelected(constraint._EditCstSegment) &&
           entry.IsPointSelected(constraint._EditCstSegment + 1);
}

/// Maps a constraint onto one segment, if it lies there.
bool MapOnto(ConstraintRow& constraint, const PointRange& points, int segment)
{
    const Vector direction = points.Direction(segment);
    if (!IsOnLine(constraint._EditCstPoint, points[segment], direction)) return false;
    if (constraint.IsLine()) {
        if (!AreParallel(direction, constraint._EditCstDirection)) return false;
        constraint._EditCstSegment = segment;
        return true;
    }

    const double length = points.Length(segment);
    // Distance from the segment's start, as the direction has length 1. On segment 3 with a length
    // of 10, a point at 0 gets vertex 3, and one at 4 or at 10 gets vertex 4, the point ahead of
    // it.
    const double along = Dot(direction, constraint._EditCstPoint - points[segment]);
    if (along <= -_EditLengthTolerance || along >= length + _EditLengthTolerance) return false;
    // A point near the route's last point but off it by the tolerance or more still counts as
    // lying on the segment, yet keeps the vertex it had.
    const bool missesLastPoint = segment == points.SegmentCount() && along > length - _EditLengthTolerance &&
                                 constraint._EditCstPoint.DistanceTo(points.Last()) >= _EditLengthTolerance;
    if (along < _EditLengthTolerance)
        constraint._EditCstVertex = segment;
    else if (!missesLastPoint)
        constraint._EditCstVertex = segment + 1;
    return true;
}

/// The first of the searched segments that a constraint could be mapped onto; 0 for none.
int MapOntoFirst(ConstraintRow& constraint, const PointRange& points, const LimitSegments& searched)
{
    if (constraint.IsDeleted()) return 0;
    for (int segment = searched.first; segment <= searched.last; ++segment)
        if (MapOnto(constraint, points, segment)) return segment;
    return 0;
}

/// Each constraint is looked for beyond the segment of the one before it.
void MapChain(Sheet& sheet, int firstConstraint, const PointRange& points, LimitSegments searched, Unmatched unmatched)
{
    if (points.Size() < 2) return;
    // A match on segment 2 makes the next constraint start at 3, so no two share a segment and the
    // order of the chain is kept. A constraint without a match leaves the start where it was, and
    // loses its old mapping only under Unmap.
    for (const int id : sheet.ConstraintChain(firstConstraint)) {
        ConstraintRow& constraint = sheet.constraints[id];
        if (const int segment = MapOntoFirst(constraint, points, searched))
            searched.first = segment + 1;
        else if (unmatched == Unmatched::Unmap)
            constraint._EditCstSegment = constraint._EditCstVertex = 0;
    }
}

} // namespace

LimitSegments EditGetLimitSegments(const Sheet& sheet, int route)
{
    const CallTrace trace{sheet, "EditGetLimitSegments", route};
    const int segmentCount = sheet.RoutePoints(route).SegmentCount();
    if (segmentCount == 0) return {};

    // Five segments with a stub at both ends give 2 to 4. A single segment that is a stub at both
    // ends gives 2 to 0, an empty range over which the loops do nothing.
    const LimitSegments limits{HasStackStub(sheet, route, RouteEnd::Start) ? 2 : 1,
                               HasStackStub(sheet, route, RouteEnd::End) ? segmentCount - 1 : segmentCount};
    trace.Exit(S_OK, " Start ", limits.first, " End ", limits.last);
    return limits;
}

void EditGetImplicitConstraints(Sheet& sheet, int route, bool fullySelected, bool translationOnly)
{
    const CallTrace trace{sheet, "EditGetImplicitConstraints"};
    // Dropped before the length is checked, so a route of one or two segments ends up without
    // constraints.
    sheet.DropConstraints(route);
    const PointRange points = sheet.RoutePoints(route);
    if (points.SegmentCount() < 3) return; // No segment lies between the outermost two.

    const LimitSegments limits = EditGetLimitSegments(sheet, route);
    // Six points make five segments: without stubs 2, 3 and 4 are candidates, and with a stub at
    // the start only 3 and 4. A fully selected route keeps all its candidates, even tiny ones.
    for (int segment = limits.first + 1; segment < limits.last; ++segment) {
        if (fullySelected || IsWorthKeeping(sheet, route, segment, limits, translationOnly))
            sheet.AppendConstraint({._EditCstRoute = route,
                                    ._EditCstSegment = segment,
                                    ._EditCstPoint = points[segment],
                                    ._EditCstDirection = points.Direction(segment)});
    }
    if (IsDumping(sheet)) EditDumpConstraints(sheet, route);
    trace.Exit();
}

// Returns the first id of the new chain, or 0 if the route has no constraints. The route's own row
// is not changed and still refers to the old chain.
int EditConstraintsDuplicate(Sheet& sheet, int route, const Transformation& transformation)
{
    const CallTrace trace{sheet, "EditConstraintsDuplicate", route};
    if (sheet.Route(route)._EditRouteFirstCst == 0) return 0;

    // Null when the route is not selected; its constraints are then copied without being
    // transformed.
    const SelectionEntry* entry = sheet.selection.Find(route);
    int firstCopy = 0;
    int* reference = &firstCopy;
    for (const int source : sheet.ConstraintsOf(route)) {
        ConstraintRow copy = sheet.constraints[source];
        copy._EditCstRoute = route;
        copy._EditCstSource = source;
        // Cuts the copy off from the source's chain; the last copy keeps this 0 as the end of the
        // new one.
        copy._EditCstNext = 0;
        if (entry && HoldsSelectedPoints(copy, *entry)) {
            copy._EditCstPoint = transformation * copy._EditCstPoint;
            // Brought back to length 1, which a transformation that scales would not preserve.
            copy._EditCstDirection = (transformation * copy._EditCstDirection).Normalized();
        }
        *reference = sheet.constraints.Append(copy);
        reference = &sheet.constraints[*reference]._EditCstNext;
    }
    trace.Exit(S_OK, " CstDup ", firstCopy);
    return firstCopy;
}

void EditConstraintsUpdate(Sheet& sheet, int route, Unmatched unmatched)
{
    const int firstConstraint = sheet.Route(route)._EditRouteFirstCst;
    const CallTrace trace{sheet, "EditConstraintsUpdate", firstConstraint, " route ", route};
    if (firstConstraint == 0) return;
    // Stubs are left out of the search here, whereas the overload below tries every segment of the
    // points it is given.
    MapChain(sheet, firstConstraint, sheet.RoutePoints(route), EditGetLimitSegments(sheet, route), unmatched);
    trace.Exit();
}

void EditConstraintsUpdate(Sheet& sheet, const Points& points, int firstConstraint, Unmatched unmatched)
{
    if (firstConstraint == 0) return;
    const int route = sheet.constraints[firstConstraint]._EditCstRoute;
    const CallTrace trace{sheet, "EditConstraintsUpdate", firstConstraint, " route ", -route};
    MapChain(sheet, firstConstraint, points, {1, points.Size() - 1}, unmatched);
    trace.Exit();
}

HRESULT EditGetRouteConstraints(Sheet& sheet, int route, Ids& constraints, ZemRawCollint& types,
                                ZemRawCollint& segments, ZemRawCollint& vertices, Points& points, Vectors& directions)
{
    const CallTrace trace{sheet, "EditGetRouteConstraints", route};
    // Emptied before the route is checked, so that a refused call does not leave old values
    // behind.
    for (ZemRawCollint* column : {&constraints, &types, &segments, &vertices}) column->RemoveAll();
    points.RemoveAll();
    directions.RemoveAll();
    if (!sheet.IsRoute(route)) return Refuse(sheet, " ERROR invalid route ", route);

    // Reading changes the sheet: constraints that no longer lie on the route get segment and
    // vertex 0. They are still listed, so entries at one position in all columns belong to the
    // same constraint.
    EditConstraintsUpdate(sheet, route, Unmatched::Unmap);
    for (const int id : sheet.ConstraintsOf(route)) {
        const ConstraintRow& constraint = sheet.constraints[id];
        constraints.Append(id);
        types.Append(static_cast<int>(constraint._EditCstType));
        segments.Append(constraint._EditCstSegment);
        vertices.Append(constraint._EditCstVertex);
        points.Append(constraint._EditCstPoint);
        directions.Append(constraint._EditCstDirection);
    }
    return trace.Exit();
}

} // namespace edition
