#include "ZemRegistration.h"
#include "spreading/ZemOrvSpreadTransformationAdapter.h"

/// Unlike other ports, a route end takes nothing along.
class ZemEOrvExtremitySpreadTransformation final : public ZemOrvSpreadTransformationAdapter {
public:
    HRESULT Transform(const ZemMathTransformation2D&) { return S_OK; }
};

ZEM_REGISTER_TIE_UNDER_INTERFACE(ZemEOrvExtremitySpreadTransformation, ZemIOrvSpreadTransformation, CodeExtension,
                                 "OrvExtremity");
