/*
 * Multiplies the placements along a path, from the top down, into the one matrix that the
 * conversions apply or invert. Elements without a position are passed over, and the first placed
 * element below a view may get special treatment.
 */
#include "ZemTamCoordConverter.h"

#include "ZemITamPosition2D.h"
#include "ZemITamView.h"

void ZemTamCoordConverter::ModifyBasePath(const ZemPathElement& path)
{
    _leafToTop = {};
    ZemMathTransformation2D aboveView;
    ZemMathTransformation2D view;
    bool isFirstInView = false;
    for (const ZemBaseUnknown_var& element : path.GetElements()) {
        const ZemITamPosition2D_var position = element;
        if (!position || !position->HasPosition()) continue;

        const ZemMathTransformation2D placement = position->GetMatrix();
        // The exchange comes first so that the flag is cleared even for a relative element; only
        // the first placed one is concerned. With a view of scale 2 at (10, 0) and an element at
        // (3, 0), the origin becomes (16, 0), while the element keeps its own size because the
        // view's matrix is left out.
        if (std::exchange(isFirstInView, false) && !position->IsRelativeToParent()) {
            const ZemMathPoint2D origin = view * placement.GetOrigin();
            _leafToTop = aboveView * ZemMathTransformation2D{placement.GetMatrix(), origin.AsVector()};
            continue;
        }
        if (ZemITamView_var{element}) {
            aboveView = _leafToTop;
            view = placement;
            isFirstInView = true;
        }
        _leafToTop = _leafToTop * placement;
    }
}
