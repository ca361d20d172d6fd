/*
 * Carries a route's vector constraints to plain lines and back. Reading goes through the manager
 * interface of the route and appends to the caller's list; writing creates constraints through its
 * factory interface. Two last helpers split lines into parallel lists.
 */
#include "building/ConstraintLines.h"

#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemOrvChecks.h"

HRESULT ReadConstraints(const ZemBaseUnknown_var& route, ZemList<ZemIOrvRouteVectorConstraint_var>& constraints)
{
    const ZemIOrvRouteConstraintManagerAccess_var manager = route;
    ORV_CHECK_HANDLE(manager, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var listed;
    ORV_CHECK_CALL(manager->GetConstraints(listed), E_UNEXPECTED);
    // A null entry is reported and skipped, so later constraints move up in the result.
    for (const ZemIOrvRouteVectorConstraint_var constraint : listed) {
        if (constraint)
            constraints.Append(constraint);
        else
            ORV_REPORT_NULL_HANDLE();
    }
    return S_OK;
}

HRESULT ReadConstraintLines(const ZemBaseUnknown_var& route, ConstraintLines& lines)
{
    ZemList<ZemIOrvRouteVectorConstraint_var> constraints;
    ORV_PASS_FAILURE(ReadConstraints(route, constraints));
    for (const ZemIOrvRouteVectorConstraint_var& constraint : constraints) {
        ConstraintLine line;
        // Both calls must succeed, so no half-read line gets in; S_OK can therefore come with
        // fewer lines than constraints.
        if (SUCCEEDED(constraint->GetVector(line.origin, line.direction)) &&
            SUCCEEDED(constraint->GetAssociatedSegment(line.segment)))
            lines.Append(line);
        else
            ORV_REPORT_FALSE("");
    }
    return S_OK;
}

HRESULT AppendConstraints(const ZemBaseUnknown_var& route, const ConstraintLines& lines)
{
    constexpr int kAtTheEnd = 0;
    const ZemIOrvRouteConstraintFactory_var factory = route;
    ORV_CHECK_HANDLE(factory, E_UNEXPECTED);
    // The line's segment is not passed on. A failure midway keeps the constraints already created.
    for (const ConstraintLine& line : lines)
        ORV_CHECK_HANDLE(factory->CreateVectorConstraint(line.origin, line.direction, kAtTheEnd), E_UNEXPECTED);
    return S_OK;
}

HRESULT ReplaceConstraints(const ZemBaseUnknown_var& route, const ConstraintLines& lines)
{
    const ZemIOrvRouteConstraintManagerAccess_var manager = route;
    ORV_CHECK_HANDLE(manager, E_UNEXPECTED);
    // Removal comes first, because appending adds after what is there; if appending then fails,
    // the old constraints are already gone.
    ORV_CHECK_CALL(manager->RemoveAllConstraints(), E_UNEXPECTED);
    return AppendConstraints(route, lines);
}

ZemListValZemMathPoint2D OriginsOf(const ConstraintLines& lines, double scale)
{
    ZemListValZemMathPoint2D origins;
    // With scale 2, origin (3, 4) becomes (6, 8).
    for (const ConstraintLine& line : lines) origins.Append(line.origin * scale);
    return origins;
}

ZemListValZemMathVector2D DirectionsOf(const ConstraintLines& lines)
{
    // Unscaled, in the order of `OriginsOf`, so equal positions belong together.
    ZemListValZemMathVector2D directions;
    for (const ConstraintLine& line : lines) directions.Append(line.direction);
    return directions;
}
