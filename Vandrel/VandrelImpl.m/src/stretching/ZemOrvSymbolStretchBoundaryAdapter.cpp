/*
 * Reads the boundary mode and lines of a symbol through other interfaces of the same object. The
 * single-line getter builds the whole list through the virtual call, so an override of the list
 * getter changes both.
 */
#include "stretching/ZemOrvSymbolStretchBoundaryAdapter.h"

#include "ZemIOrvStretchBoundaryAccess.h"
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "support/Forwarding.h"

int ZemOrvSymbolStretchBoundaryAdapter::GetStretchBoundaryMode()
{
    return ForwardOr(E_UNEXPECTED, this, &ZemIOrvSymbolReferenceAccess::GetStretchBoundaryMode);
}

ZemMathLine2D ZemOrvSymbolStretchBoundaryAdapter::GetStretchBoundaryLine(int area)
{
    ZemListPtrZemMathLine2D lines;
    GetStretchBoundaryLines(lines);
    // A copy, since the list owns its lines and ends with this method. An area without a position
    // in the list gives a default line.
    return lines.HasPosition(area) ? *lines[area] : ZemMathLine2D{};
}

HRESULT ZemOrvSymbolStretchBoundaryAdapter::GetStretchBoundaryLines(ZemListPtrZemMathLine2D& lines)
{
    ZemListValZemBaseUnknown_var boundaries;
    ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvStretchBoundarySet::GetStretchBoundaries, boundaries));
    for (const ZemIOrvStretchBoundaryAccess_var boundary : boundaries) {
        ORV_CHECK_HANDLE(boundary, E_UNEXPECTED);
        ZemMathPoint2D position;
        ZemMathVector2D direction;
        boundary->GetPosition(position);
        boundary->GetDirection(direction);
        // Appends to what the caller has; lines added before a later boundary fails stay in the
        // list.
        lines.Append(std::make_unique<ZemMathLine2D>(position, direction));
    }
    return S_OK;
}
