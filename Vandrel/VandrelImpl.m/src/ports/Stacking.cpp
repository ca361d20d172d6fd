#include "ports/Stacking.h"

#include "ZemIOrvStackingManagerAccess.h"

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
