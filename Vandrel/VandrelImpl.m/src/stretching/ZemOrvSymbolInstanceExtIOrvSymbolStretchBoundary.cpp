/*
 * Serves the stretch boundaries of a symbol instance for reading only, placed by the instance's
 * transformation. The inherited single-line getter calls the virtual list getter, so it gives
 * transformed lines too.
 */
#include "ZemIOrvSymbol.h"
#include "ZemRegistration.h"
#include "stretching/ZemOrvSymbolStretchBoundaryAdapter.h"
#include "support/Forwarding.h"

/// The stretch boundaries of a symbol instance: its own copies, in the frame of its parent.
class ZemOrvSymbolInstanceExtIOrvSymbolStretchBoundary final : public ZemOrvSymbolStretchBoundaryAdapter {
public:
    HRESULT SetStretchBoundaryMode(int)
    {
        ORV_REPORT_REFUSAL("So far it not possible to change this information on symbolInstance.");
        return E_NOTIMPL;
    }

    HRESULT GetStretchBoundaryLines(ZemListPtrZemMathLine2D& lines) override
    {
        // Collected apart from the caller's list, so that only these lines are transformed and a
        // failure here appends nothing to it. Origin and direction then go through the placement
        // separately.
        ZemListPtrZemMathLine2D ownLines;
        ORV_CHECK_CALL(ZemOrvSymbolStretchBoundaryAdapter::GetStretchBoundaryLines(ownLines), E_UNEXPECTED);
        ZemMathTransformation2D placement;
        ForwardChecked(this, &ZemIOrvSymbol::GetTransformation, placement);
        for (const auto& line : ownLines)
            lines.Append(
                std::make_unique<ZemMathLine2D>(placement * line->GetOrigin(), placement * line->GetDirection()));
        return S_OK;
    }
};

ZEM_REGISTER_TIE(ZemOrvSymbolInstanceExtIOrvSymbolStretchBoundary, ZemIOrvSymbolStretchBoundary, CodeExtension,
                 "OrvSymbolInstance");
