/*
 * Passes the boundary mode of a symbol reference on to its ZemIOrvSymbolReferenceAccess, and adds
 * nothing else to what the adapter provides.
 */
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemRegistration.h"
#include "stretching/ZemOrvSymbolStretchBoundaryAdapter.h"
#include "support/Forwarding.h"

/// The stretch boundaries of a symbol reference.
class ZemEOrvSymbolStretchBoundary final : public ZemOrvSymbolStretchBoundaryAdapter {
public:
    HRESULT SetStretchBoundaryMode(int mode)
    {
        return ForwardChecked(this, &ZemIOrvSymbolReferenceAccess::SetStretchBoundaryMode, mode);
    }
};

ZEM_REGISTER_TIE(ZemEOrvSymbolStretchBoundary, ZemIOrvSymbolStretchBoundary, CodeExtension, "OrvSymbolReference");
