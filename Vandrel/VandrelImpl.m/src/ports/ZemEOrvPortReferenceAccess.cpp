#include "ZemIOrvPortReferenceAccess.h"
#include "ZemRegistration.h"
#include "ports/PortAttributes.h"
#include "support/OrvAttribute.h"

using namespace OrvPortAttributes;

/// The data of a port reference.
class ZemEOrvPortReferenceAccess final : public ZemIOrvPortReferenceAccess {
public:
    HRESULT SetOrientation(const ZemMathVector2D& direction) override
    {
        ORV_CHECK(IsFinite(direction), E_UNEXPECTED);
        return OrvAttribute{this, kOrientation}.SetVector(direction);
    }

    HRESULT GetOrientation(ZemMathVector2D& direction) override
    {
        return OrvAttribute{this, kOrientation}.Read(direction);
    }

    HRESULT SetConnectionPointPosition(const ZemMathPoint2D& position) override
    {
        ORV_CHECK(IsFinite(position), E_UNEXPECTED);
        return OrvAttribute{this, kConnectionPointPosition}.SetPoint(position);
    }

    HRESULT GetConnectionPointPosition(ZemMathPoint2D& position) override
    {
        return OrvAttribute{this, kConnectionPointPosition}.Read(position);
    }
};

ZEM_REGISTER_BOA(ZemEOrvPortReferenceAccess, ZemIOrvPortReferenceAccess, CodeExtension, "OrvPortReference");
