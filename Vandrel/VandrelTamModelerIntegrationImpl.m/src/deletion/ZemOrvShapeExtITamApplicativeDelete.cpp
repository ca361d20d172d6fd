#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"
#include "stretching/StretchableComponents.h"

/// Deletes a shape, and lets the stretch boundaries of its symbol reference close in on the shapes that are left.
class ZemOrvShapeExtITamApplicativeDelete final : public ZemTamSpecsApplicativeDeleteAdapter {
public:
    HRESULT ApplicativeDelete() override
    {
        const ZemIOrv2DShapeAccess_var shape = this;
        ORV_CHECK_HANDLE(shape, E_UNEXPECTED);
        const ZemIOrvSymbolReferenceAccess_var reference = shape->GetOwner();
        const bool movesBoundaries = IsStretchable(shape) && IsStretchable(reference);

        ORV_CHECK_CALL(ZemTamSpecsApplicativeDeleteAdapter::ApplicativeDelete(), E_UNEXPECTED);
        if (movesBoundaries) reference->UpdateStretchBoundaries();
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemOrvShapeExtITamApplicativeDelete, ZemITamApplicativeDelete, CodeExtension, "Orv2DShape");
