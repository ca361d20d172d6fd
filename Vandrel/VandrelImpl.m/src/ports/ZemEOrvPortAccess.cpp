#include "ZemIOrvSymbol.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ports/ZemOrvPortAccessAdapter.h"

/// The data of a port of a symbol or a route.
class ZemEOrvPortAccess final : public ZemOrvPortAccessAdapter {
public:
    using ZemOrvPortAccessAdapter::SetPosition;

    HRESULT SetPosition(const double& x, const double& y)
    {
        if (const ZemIOrvSymbol_var symbol = GetOwner()) {
            if (symbol->IsReference()) return WritePosition(x, y);
            if (IsFixedOnInstance()) return S_OK;
        }
        ORV_CHECK_CALL(SetPosition(ZemMathPoint2D{x, y}), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_TIE_UNDER_INTERFACE(ZemEOrvPortAccess, ZemIOrvPortAccess, CodeExtension, "OrvPortInstance");
