#include "ZemIOrvContextAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvGroupableAdapter.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// A symbol's transformation within its group is its placement. Nothing follows when it is set here.
class ZemEOrvSymbolOrvGroupable final : public ZemOrvGroupableAdapter {
public:
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return Forward(this, &ZemIOrvSymbolAccess::GetTransformation, placement);
    }

    HRESULT SetTransformation(const ZemMathTransformation2D& placement) override
    {
        return Forward(this, &ZemIOrvContextAccess::SetTransformation, placement);
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolOrvGroupable, ZemIOrvGroupable, CodeExtension, "OrvSymbolInstance");
