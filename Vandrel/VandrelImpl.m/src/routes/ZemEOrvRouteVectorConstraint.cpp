/*
 * Keeps the line of a vector constraint, as an origin and a direction, and the number of its
 * associated segment in three attributes of the feature. Nothing is held in the object itself, so
 * each call reads or writes the model directly. Reads and writes share the attribute names below,
 * which have to stay in step with the feature.
 */
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemRegistration.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

namespace {

const ZemAttributeName kOrigin{"origin"};
const ZemAttributeName kDirection{"vectorDirector"};
const ZemAttributeName kSegment{"associatedSegment"};

/// Unlike other features, a constraint reports a refused write as a null handle.
HRESULT CheckWritten(HRESULT written)
{
    ORV_CHECK_HANDLE(SUCCEEDED(written), E_UNEXPECTED);
    return S_OK;
}

} // namespace

/// The line of a vector constraint, and the segment that lies on it.
class ZemEOrvRouteVectorConstraint final : public ZemIOrvRouteVectorConstraint {
public:
    HRESULT GetVector(ZemMathPoint2D& origin, ZemMathVector2D& direction) override
    {
        ORV_PASS_FAILURE(OrvAttribute(this, kOrigin).Read(origin));
        return OrvAttribute{this, kDirection}.Read(direction);
    }

    HRESULT SetVector(const ZemMathPoint2D& origin, const ZemMathVector2D& direction) override
    {
        // Both values are checked before either is written, so a rejected origin or direction
        // leaves the stored line as it was.
        ORV_CHECK(FitsInView(FrameOfMembersInView(ViewOf(this)), origin) && IsFinite(direction), E_UNEXPECTED);
        ORV_PASS_FAILURE(CheckWritten(ZemISpecAttrKey(this, kOrigin).SetReals({origin.x, origin.y})));
        return CheckWritten(ZemISpecAttrKey{this, kDirection}.SetReals({direction.x, direction.y}));
    }

    HRESULT GetAssociatedSegment(int& segment) override { return OrvAttribute{this, kSegment}.Read(segment); }

    HRESULT SetAssociatedSegment(int segment) override
    {
        return CheckWritten(ZemISpecAttrKey{this, kSegment}.SetInteger(segment));
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteVectorConstraint, ZemIOrvRouteVectorConstraint, DataExtension, "OrvRouteVectorCst");
