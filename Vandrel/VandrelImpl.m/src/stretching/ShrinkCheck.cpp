/*
 * Decides how far a symbol may shrink before its moving boundary meets something rigid.
 * LimitShrink sorts the components that do not stretch into a box that stays and a box that moves,
 * then turns both, and the zone between the boundaries, into extents along the stretch. It
 * compares these with the mediator's value and writes back that value or a shorter one. The
 * mediator must hold its area, boundaries and value beforehand; on S_FALSE its value is left as it
 * was.
 */
#include "stretching/ShrinkCheck.h"

#include "ZemIOrvStretchBehaviorManager.h"
#include "ZemMathBox2D.h"
#include "ZemTamTolerances.h"
#include "stretching/StretchTrace.h"
#include "stretching/StretchableComponents.h"

namespace {

constexpr double kLeastGap = ZemTamTolerances{}.GetTolerance(TamToleranceType::LeastGap);

/// The components that keep their shape in a stretch and that all stay, or all move.
struct RigidComponents {
    bool hasAny = false;
    ZemMathBox2D box; ///< Around their stretch points; empty without any.
};

/// A component moves when some of its points do, and none lies on the fixed side.
bool MovesWithBoundary(ZemOrvStretchMediator& mediator, const ZemListValZemMathPoint2D& points)
{
    bool hasMovablePoint = false;
    for (const ZemMathPoint2D& point : points) {
        // Points between the boundaries decide nothing by themselves: a component that lies wholly
        // between them, or has no points, counts as staying.
        if (mediator.IsPointBetweenBoundaries(point, false)) continue;
        if (!mediator.IsPointInMovableArea(point, false)) return false;
        hasMovablePoint = true;
    }
    return hasMovablePoint;
}

HRESULT SelectComponentsAcrossBoundaries(ZemOrvStretchMediator& mediator,
                                         const ZemListValZemBaseUnknown_var& components, RigidComponents& fixed,
                                         RigidComponents& moving)
{
    for (const ZemIOrvStretchBehaviorManager_var component : components) {
        ORV_CHECK_HANDLE(component, E_UNEXPECTED);
        const ZemListValZemMathPoint2D points = component->GetStretchPoints();
        RigidComponents& side = MovesWithBoundary(mediator, points) ? moving : fixed;
        side.hasAny = true;
        side.box.Include(ZemMathBox2D::Around(points));
    }
    return S_OK;
}

void TraceSides(const RigidComponents& fixed, const RigidComponents& moving, bool isOriginBetween)
{
    // Asks hasAny rather than the box, which the origin alone may have filled.
    if (fixed.hasAny)
        TraceStretch(isOriginBetween ? "%s - notStretchableShapeSize>0 && isAxisSystemBeetweenBoundaries\n"
                                     : "%s - notStretchableShapeSize>0 && !isAxisSystemBeetweenBoundaries\n");
    else if (isOriginBetween)
        TraceStretch("%s - notStretchableShapeSize == 0 && isAxisSystemBeetweenBoundaries\n");
    if (moving.hasAny) TraceStretch("%s - notStretchableshapeListInMovableAreaSize>0\n");
}

/// An extent along the stretch, measured towards the side that moves; so one rule serves all four areas. That of an
/// empty box lies beyond everything at both ends, and hinders nothing.
struct Reach {
    // For the left and bottom areas the signs flip: boundaries at 0 and 100 give a rear of -100
    // and a front of 0, so a shrink lowers the front there too.
    Reach(const ZemMathBox2D& box, OrvStretchArea area)
        : rear{MovesTopRight(area) ? box.low.*CoordinateOf(area) : -(box.high.*CoordinateOf(area))},
          front{MovesTopRight(area) ? box.high.*CoordinateOf(area) : -(box.low.*CoordinateOf(area))}
    {
    }

    double rear;
    double front;
};

ZemMathBox2D ZoneOf(ZemOrvStretchMediator& mediator)
{
    ZemMathLine2D topRight, bottomLeft;
    mediator.GetTopRightBoundary(topRight);
    mediator.GetBottomLeftBoundary(bottomLeft);
    // Reach reads only the coordinate along the stretch, so the other one of each origin does not
    // matter.
    return {bottomLeft.GetOrigin(), topRight.GetOrigin()};
}

} // namespace

HRESULT LimitShrink(ZemIOrvSymbolAccess& symbol, ZemOrvStretchMediator& mediator)
{
    TraceStretch("%s ******* iValue is <0 ******\n");
    ZemListValZemBaseUnknown_var components;
    ORV_PASS_FAILURE(CollectNotStretchableComponents(symbol, components));
    RigidComponents fixedComponents, movingComponents;
    ORV_PASS_FAILURE(SelectComponentsAcrossBoundaries(mediator, components, fixedComponents, movingComponents));
    const bool isOriginBetween = mediator.IsPointBetweenBoundaries({0, 0}, false);
    if (isOriginBetween) fixedComponents.box.Include(ZemMathPoint2D{0, 0});
    TraceSides(fixedComponents, movingComponents, isOriginBetween);

    const OrvStretchArea area = mediator.GetStretchArea();
    const Reach zone{ZoneOf(mediator), area}, fixed{fixedComponents.box, area}, moving{movingComponents.box, area};
    double value = 0;
    mediator.GetStretchValue(value);

    // Judged on the value as asked, before any cut: with a zone from 0 to 100 and a fixed front at
    // 60, -120 is refused, not cut to about -40.
    const bool closesZone = zone.front + value - zone.rear <= kLeastGap;
    // A moving component may reach into the zone. With its rear at 30 and the zone's at 0, a value
    // of -40 would put it at -10.
    const bool pushesPastFixedBoundary = moving.rear + value < zone.rear;
    const bool isBlocked = fixed.front > zone.front;
    if (closesZone || pushesPastFixedBoundary || isBlocked) return S_FALSE;

    // The larger value is the shorter shrink. With the zone's front at 100 and a fixed front at
    // 60, -50 becomes -40 plus the gap, so the boundary stops just outside the fixed part.
    value = std::max(value, fixed.front - zone.front + kLeastGap);
    // Positive when the fixed part is already nearer to the moving boundary than the gap; the
    // shrink would turn into growth.
    if (value > 0) return S_FALSE;
    mediator.SetStretchValue(value);
    return S_OK;
}
