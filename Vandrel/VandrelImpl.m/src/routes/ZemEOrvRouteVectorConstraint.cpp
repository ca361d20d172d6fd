#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemRegistration.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kOrigin{"origin"};
const ZemAttributeName kDirection{"vectorDirector"};
const ZemAttributeName kSegment{"associatedSegment"};
}

/// The line of a vector constraint, and the segment that lies on it.
class ZemEOrvRouteVectorConstraint final : public ZemIOrvRouteVectorConstraint {
public:
    HRESULT GetVector(ZemMathPoint2D& origin, ZemMathVector2D& direction) override
    {
        origin = OrvAttribute{this, kOrigin}.GetPoint();
        direction = OrvAttribute{this, kDirection}.GetVector();
        return S_OK;
    }

    HRESULT SetVector(const ZemMathPoint2D& origin, const ZemMathVector2D& direction) override
    {
        ORV_CHECK(IsFinite(origin) && IsFinite(direction), E_UNEXPECTED);
        ORV_PASS_FAILURE(OrvAttribute(this, kOrigin).SetPoint(origin));
        return OrvAttribute{this, kDirection}.SetVector(direction);
    }

    HRESULT GetAssociatedSegment(int& segment) override
    {
        segment = OrvAttribute{this, kSegment}.GetInteger();
        return S_OK;
    }

    HRESULT SetAssociatedSegment(int segment) override { return OrvAttribute{this, kSegment}.SetInteger(segment); }
};

ZEM_REGISTER_BOA(ZemEOrvRouteVectorConstraint, ZemIOrvRouteVectorConstraint, DataExtension, "OrvRouteVectorCst");
