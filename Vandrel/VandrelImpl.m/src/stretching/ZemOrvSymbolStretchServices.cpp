/*
 * Computes where points go when a symbol is stretched, derives the boundaries from the shapes'
 * stretch points, and sorts out which components can stretch. The mediator supplies value,
 * direction, ratio and boundaries; points beyond the moving boundary are shifted, and points
 * between the boundaries are scaled. The refocus methods do the reverse for a component whose own
 * origin is carried along. Coordinates are changed only along the axis of the area.
 */
#include "ZemOrvSymbolStretchServices.h"

#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvStretchBehaviorManager.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemOrvChecks.h"
#include "stretching/StretchAreas.h"
#include "stretching/StretchableComponents.h"
#include <functional>

namespace {

/// How far the moving boundary moves.
HRESULT ReadShift(ZemIOrvStretchMediator& mediator, ZemMathVector2D& shift)
{
    double value = 0;
    ZemMathVector2D direction;
    ORV_CHECK_CALL(mediator.GetStretchValue(value), E_UNEXPECTED);
    ORV_CHECK_CALL(mediator.GetDirection(direction), E_UNEXPECTED);
    // The direction carries the side: value 5 with the bottom-left direction (-1, 0) gives the
    // shift (-5, 0).
    shift = value * direction;
    return S_OK;
}

/// 0 when the boundaries coincide.
double RatioOf(ZemIOrvStretchMediator& mediator)
{
    // The mediator reports success without writing a ratio when the zone has no width, so this
    // initial 0 is what callers then get.
    double ratio = 0;
    mediator.GetStretchRatio(ratio);
    return ratio;
}

/// Moves a point back by as much as an origin between the boundaries moves away from the fixed one.
void RefocusBetweenBoundaries(ZemIOrvStretchMediator& mediator, ZemMathPoint2D& point)
{
    const OrvStretchArea area = mediator.GetStretchArea();
    if (DirectionOf(area) == OrvStretchDirection::None) return;
    ZemMathLine2D fixed;
    // The boundary opposite the moving one stays in place, and distances are scaled from it.
    if (MovesTopRight(area))
        mediator.GetBottomLeftBoundary(fixed);
    else
        mediator.GetTopRightBoundary(fixed);

    const ZemMathPoint2D origin;
    // An origin on the fixed boundary does not move, so there is nothing to take back.
    if (fixed.DistanceTo(origin) < kOnBoundary) return;
    const Coordinate along = CoordinateOf(area);
    const double offset = origin.*along - fixed.PointAt(fixed.Project(origin)).*along;
    // With the fixed boundary at -10, the origin at 0 and a ratio of 1.5, the offset grows from 10
    // to 15, so the point goes back by 5.
    point.*along -= offset * RatioOf(mediator) - offset;
}

/// The point that no other `exceeds` along the area's axis. Of equal ones the last; without any point, (0, 0).
ZemMathPoint2D FindExtremePoint(const ZemListValZemMathPoint2D& points, OrvStretchArea area, auto exceeds)
{
    if (points.IsEmpty()) return {};
    const Coordinate along = CoordinateOf(area);
    ZemMathPoint2D extreme = points.Last();
    // List positions start at 1, and the last point is the starting value, so the loop runs from
    // the one before it down to 1. The strict comparison keeps the later of equal points.
    for (int position = points.Size() - 1; position >= 1; --position)
        if (exceeds(points[position].*along, extreme.*along)) extreme = points[position];
    return extreme;
}

ZemMathPoint2D FindMaxPointInArea(const ZemListValZemMathPoint2D& points, OrvStretchArea area)
{
    return FindExtremePoint(points, area, std::greater{});
}

ZemMathPoint2D FindMinPointInArea(const ZemListValZemMathPoint2D& points, OrvStretchArea area)
{
    return FindExtremePoint(points, area, std::less{});
}

} // namespace

void ZemOrvSymbolStretchServices::ComputePointBetweenBoundaries(ZemIOrvStretchMediator* mediator, ZemMathPoint2D& point)
{
    // Only kZoneStays is left out here, while RefocusInternalComponentPosition scales for
    // kZoneScales alone.
    if (mediator && mediator->GetStretchableAreaBehavior() != kZoneStays)
        ComputePointBetweenBoundariesForStretchableComponent(mediator, point);
}

void ZemOrvSymbolStretchServices::ComputePointBetweenBoundariesForStretchableComponent(ZemIOrvStretchMediator* mediator,
                                                                                       ZemMathPoint2D& point)
{
    ORV_CHECK_POINTER(mediator);
    const OrvStretchArea area = mediator->GetStretchArea();
    ZemMathLine2D bottomLeft;
    mediator->GetBottomLeftBoundary(bottomLeft);
    if (DirectionOf(area) == OrvStretchDirection::None || bottomLeft.DistanceTo(point) < kOnBoundary) return;

    double retreat = 0; // Of the bottom-left boundary.
    // Read before the point is touched, so a failure leaves it unchanged. When the top-right
    // boundary moves, the base stays and the retreat is 0.
    if (!MovesTopRight(area)) ORV_CHECK_CALL(mediator->GetStretchValue(retreat));
    const Coordinate along = CoordinateOf(area);
    const double base = bottomLeft.GetOrigin().*along;
    // Take boundaries at 10 and 30, value 5 and so ratio 1.25. A point at 20 goes to 10 * 1.25 +
    // 10 = 22.5 if the top right moves, the middle of 10 to 35. If the bottom left moves it goes
    // to 10 * 1.25 + 5 = 17.5, the middle of 5 to 30.
    point.*along = (point.*along - base) * RatioOf(*mediator) + (base - retreat);
}

void ZemOrvSymbolStretchServices::ComputePointInMovableArea(ZemIOrvStretchMediator* mediator, ZemMathPoint2D& point)
{
    ZemMathVector2D shift;
    if (mediator && SUCCEEDED(ReadShift(*mediator, shift))) point += shift;
}

HRESULT ZemOrvSymbolStretchServices::RefocusInternalComponentPosition(ZemIOrvStretchMediator* mediator,
                                                                      ZemMathPoint2D& point)
{
    ORV_CHECK_POINTER(mediator, E_UNEXPECTED);
    ZemMathVector2D shift;
    ORV_PASS_FAILURE(ReadShift(*mediator, shift));

    const ZemMathPoint2D origin;
    // Both tests use the open zone, so an origin on the moving boundary is shifted, not scaled.
    // The shift is subtracted because the component's origin already travels with the boundary. An
    // origin in neither region, or another behavior, leaves the point unchanged with S_OK.
    if (mediator->IsPointInMovableArea(origin, false))
        point += -shift;
    else if (mediator->IsPointBetweenBoundaries(origin, false) && mediator->GetStretchableAreaBehavior() == kZoneScales)
        RefocusBetweenBoundaries(*mediator, point);
    return S_OK;
}

HRESULT ZemOrvSymbolStretchServices::ComputeStetchBoundariesLineFromArea(const ZemListValZemBaseUnknown_var& shapes,
                                                                         OrvStretchArea area, ZemMathLine2D& topRight,
                                                                         ZemMathLine2D& bottomLeft)
{
    ZemListValZemMathPoint2D points;
    // All shapes are checked before the area is looked at, so one without the interface gives an
    // error even for an area without direction. In that last case both lines stay untouched.
    for (const ZemIOrvStretchBehaviorManager_var shape : shapes) {
        ORV_CHECK_HANDLE(shape, E_UNEXPECTED);
        points.AppendAll(shape->GetStretchPoints());
    }
    if (DirectionOf(area) == OrvStretchDirection::None) return S_OK;

    const ZemMathVector2D direction =
        DirectionOf(area) == OrvStretchDirection::Vertical ? kHorizontalBoundary : kVerticalBoundary;
    // The boundaries run across the stretch axis. For a horizontal stretch with points at x = 2, 7
    // and 4, the top-right line passes through 7 and the bottom-left through 2. Without points
    // both pass through (0, 0) and coincide.
    topRight = {FindMaxPointInArea(points, area), direction};
    bottomLeft = {FindMinPointInArea(points, area), direction};
    return S_OK;
}

HRESULT ZemOrvSymbolStretchServices::ComputeStretchBoundaries(const ZemIOrv2DShapeAccess_var& shape)
{
    ORV_CHECK_HANDLE(shape, E_UNEXPECTED);
    // A shape that is not a stretchable component has no influence on the boundaries, which counts
    // as success, as does a shape whose owner is no symbol reference.
    if (!ZemIOrvStretchableComponent_var{shape}) return S_OK;
    if (const ZemIOrvSymbolReferenceAccess_var reference = shape->GetOwner()) reference->UpdateStretchBoundaries();
    return S_OK;
}

HRESULT ZemOrvSymbolStretchServices::RetrieveNotStretchableComponents(const ZemIOrvSymbolReferenceAccess_var& reference,
                                                                      ZemListValZemBaseUnknown_var& components)
{
    ORV_CHECK_HANDLE(reference, E_UNEXPECTED);
    return CollectNotStretchableComponents(*reference, components);
}

ZemListValZemBaseUnknown_var
ZemOrvSymbolStretchServices::RetrieveStretchableShapes(const ZemListValZemBaseUnknown_var& elements)
{
    ZemListValZemBaseUnknown_var stretchable;
    for (const ZemBaseUnknown_var& element : elements)
        if (IsStretchable(element)) stretchable.Append(element);
    return stretchable;
}

ZemListValZemBaseUnknown_var
ZemOrvSymbolStretchServices::RetrieveStretchableShapesFromDirection(OrvStretchArea area,
                                                                    const ZemListValZemBaseUnknown_var& elements)
{
    ZemListValZemBaseUnknown_var stretchable;
    for (const ZemIOrvStretchableComponent_var element : elements) {
        // One element without the interface empties the whole answer, including what was collected
        // before it.
        ORV_CHECK_HANDLE(element, {});
        const OrvStretchDirection direction = element->GetStretchDirection();
        // Components that stretch both ways are taken for any area, without asking IsStretchable.
        if (direction == OrvStretchDirection::Both || (element->IsStretchable() && direction == DirectionOf(area)))
            stretchable.Append(element);
    }
    return stretchable;
}
