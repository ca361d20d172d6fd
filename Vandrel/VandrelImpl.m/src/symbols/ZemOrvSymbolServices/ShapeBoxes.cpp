// The common box of several shapes.

#include "ZemIOrv2DShapeAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvSymbolServices.h"
#include "placement/BoxCorners.h"

namespace {

/// The box around a shape where it stands; empty, with a report, when that cannot be told.
ZemMathBox2D ComputeShapeBoundingBox(const ZemIOrvBoundingBoxAccess_var& shape)
{
    ORV_CHECK_HANDLE(shape, {});
    ZemMathTransformation2D placement;
    // A shape without this interface is measured with the placement as it was constructed.
    if (const ZemIOrv2DShapeAccess_var access = shape) ORV_CHECK_CALL(access->GetTransformation(placement), {});
    return ZemMathBox2D::Around(CornersOf(*shape, placement));
}

} // namespace

void ZemOrvSymbolServices::GetListOfShapeBoundingBox(const ZemListValZemBaseUnknown_var& shapes,
                                                     ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight,
                                                     ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight,
                                                     bool withOrigin)
{
    // An empty list, like a first shape without a box, leaves the four corners as the caller
    // passed them.
    if (shapes.IsEmpty()) return;
    ORV_CHECK_HANDLE(ZemIOrv2DShapeAccess_var{shapes.First()});
    ZemMathBox2D box = ComputeShapeBoundingBox(shapes.First());
    if (box.IsEmpty()) return;

    // Positions count from 1 and the first shape is already in the box, so a list of three adds
    // positions 2 and 3.
    for (int position = 2; position <= shapes.Size(); ++position)
        box.Include(ComputeShapeBoundingBox(shapes[position]));
    // A box from (2, 3) to (5, 7) grows to reach from (0, 0) to (5, 7).
    if (withOrigin) box.Include(ZemMathPoint2D{});
    WriteCorners(box, {}, lowerLeft, lowerRight, upperLeft, upperRight);
}
