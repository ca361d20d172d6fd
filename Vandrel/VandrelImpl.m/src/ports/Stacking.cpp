#include "ports/Stacking.h"

#include "ZemIOrvStackingManagerAccess.h"
#include "ports/Connections.h"

namespace {

/// The rank of a route end at a connection point that stacks its routes; 0 when it is not there, or the point does
/// not stack.
int StackingRankOf(const ZemIOrvConnectionPointAccess_var& connectionPoint, const ZemBaseUnknown_var& end)
{
    if (!connectionPoint || StackingModeOf(connectionPoint) <= NotStacked) return 0;
    ZemListValZemBaseUnknown_var components;
    if (FAILED(connectionPoint->GetConnectedComponents(components))) return 0;
    return RankOfEnd(end, components);
}

} // namespace

int StackingModeOf(const ZemBaseUnknown_var& connectionPoint)
{
    int mode = NotStacked;
    if (const ZemIOrvStackingManagerAccess_var stacking = connectionPoint) stacking->GetStack(mode);
    return mode;
}

ZemMathVector2D StackingDirectionOf(const ZemIOrvConnectionPointAccess_var& connectionPoint)
{
    ZemMathVector2D direction;
    connectionPoint->GetOrientation(direction);
    return direction.Norm() > 0 ? direction.Normalized() : ZemMathVector2D{1, 0};
}

void DropStackingDistance(const ZemBaseUnknown_var& connectionPoint, int rank)
{
    if (StackingModeOf(connectionPoint) > NotStacked)
        ZemIOrvStackingManagerAccess_var(connectionPoint)->RemoveStackingPointDistance(rank);
}

std::optional<double> StackingDistanceOf(const ZemIOrvConnectionPointAccess_var& connectionPoint,
                                         const ZemBaseUnknown_var& end)
{
    const int rank = StackingRankOf(connectionPoint, end);
    double distance = 0;
    if (rank == 0 ||
        ZemIOrvStackingManagerAccess_var(connectionPoint)->GetStackingPointDistance(rank, distance) != S_OK)
        return std::nullopt;
    return distance;
}

ZemMathPoint2D StackingPointAt(const ZemIOrvConnectionPointAccess_var& connectionPoint, double offset)
{
    double distance = 0;
    ZemIOrvStackingManagerAccess_var(connectionPoint)->GetStackingDistance(distance);
    const ZemMathVector2D ahead = StackingDirectionOf(connectionPoint);
    return ZemMathPoint2D{} + distance * ahead + offset * LeftNormal(ahead);
}

void TakeOverStackingDistance(const ZemIOrvConnectionPointAccess_var& connectionPoint, const ZemBaseUnknown_var& end,
                              double distance)
{
    const int rank = StackingRankOf(connectionPoint, end);
    if (rank == 0) return;
    const ZemIOrvStackingManagerAccess_var stacking = connectionPoint;
    int count = 0;
    if (SUCCEEDED(stacking->GetStackingPointsCount(count)) && count == rank - 1)
        stacking->AddStackingPointDistance(distance);
}
