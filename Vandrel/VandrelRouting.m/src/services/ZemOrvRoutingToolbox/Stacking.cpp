/*
 * Places routes side by side where they meet a connection point. ComputeStackingValues lays a row
 * of slots across the given direction and deals them out from right to left, in the order in which
 * the far points lie. GetStackingPointPosition does not repeat that layout: it finds the rank of a
 * route on its connection point and turns the distance kept for that rank into a position.
 */
#include "ports/Stacking.h"

#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ports/Connections.h"

#include <numeric>

namespace {

/// Where a far point lies, seen from the line of slots. Routes that turn back take the outer slots of their side.
enum class Bearing { BehindRight, Ahead, BehindLeft };

// The bounds are strict, so a point exactly to the side or straight behind counts as Ahead.
Bearing BearingOf(const ZemMathVector2D& direction, const ZemMathVector2D& towardsPoint)
{
    const double angle = direction.GetAngleTo(towardsPoint);
    if (ZemPIBY2 < angle && angle < ZemPI) return Bearing::BehindLeft;
    if (-ZemPI < angle && angle < -ZemPIBY2) return Bearing::BehindRight;
    return Bearing::Ahead;
}

/// The positions of the far points in their list, from right to left.
std::vector<int> StackingOrder(const ZemMathPoint2D& base, const ZemMathVector2D& direction,
                               const ZemListValZemMathPoint2D& farPoints)
{
    std::vector<int> order(farPoints.Size());
    std::iota(order.begin(), order.end(), 1);
    // The bearing decides first, in the order of the enum, then the cross product, which grows to
    // the left. With base (0, 0), direction (1, 0) and far points (5, 2), (5, -1), (-3, 1), the
    // order is 2, 1, 3; the cross product alone would put the third point before the first. Equal
    // keys keep their list order.
    std::ranges::stable_sort(order, std::less{}, [&](int position) {
        const ZemMathVector2D towardsPoint = farPoints[position] - base;
        return std::pair{BearingOf(direction, towardsPoint), Cross(direction, towardsPoint)};
    });
    return order;
}

/// How many spacings to the left the slot lies that comes after `slotsBefore` others.
int SlotIndex(int mode, int slotsBefore, int slotCount)
{
    // Three slots get -1, 0, 1 when centred, 0, 1, 2 to the left and -2, -1, 0 to the right. Four
    // centred slots get -2 to 1, one more on the right.
    switch (mode) {
    case StackedCentered: return slotsBefore - slotCount / 2;
    case StackedToTheLeft: return slotsBefore;
    case StackedToTheRight: return slotsBefore + 1 - slotCount;
    default: return 0;
    }
}

} // namespace

HRESULT ZemOrvRoutingToolbox::GetStackingPointPosition(const ZemIOrvRouteAccess_var& route,
                                                       const ZemIOrvConnectionPointAccess_var& connectionPoint,
                                                       ZemMathPoint2D& position)
{
    ORV_CHECK_HANDLE(route && connectionPoint, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var routes;
    ORV_PASS_FAILURE(CollectRoutes(connectionPoint, routes));
    // Ranks count from 1, and 0 means that the route is not on this point.
    const int rank = routes.Locate(route);
    ORV_CHECK(rank != 0, E_UNEXPECTED);
    const ZemIOrvStackingManagerAccess_var stacking = connectionPoint;
    ORV_CHECK_HANDLE(stacking, E_UNEXPECTED);

    double offset = 0;
    // A success code other than S_OK also ends here, with position untouched.
    if (const HRESULT result = stacking->GetStackingPointDistance(rank, offset); result != S_OK) return result;
    position = StackingPointAt(connectionPoint, offset);
    return S_OK;
}

HRESULT ZemOrvRoutingToolbox::ComputeStackingValues(const ZemMathPoint2D& origin, const ZemMathVector2D& direction,
                                                    double distance, double spacing, int mode,
                                                    const ZemListValZemMathPoint2D& farPoints,
                                                    ZemListValZemMathPoint2D& slots)
{
    const ZemMathPoint2D base = origin + distance * direction;
    const std::vector<int> order = StackingOrder(base, direction, farPoints);
    // The copy only gives the list its size; the loop overwrites every entry.
    slots = farPoints;
    int slotsBefore = 0;
    // A slot keeps the index of its far point, whatever its place in the row.
    for (const int position : order)
        slots[position] = base + SlotIndex(mode, slotsBefore++, slots.Size()) * spacing * LeftNormal(direction);
    return S_OK;
}
