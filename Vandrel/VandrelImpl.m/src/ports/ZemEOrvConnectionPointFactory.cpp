/*
 * Creates a connection point on a port for a direction that no other point of the port has. The
 * checks and the search come first, so a refused request leaves no new feature behind; then the
 * point is made, added to the port and given its direction and position.
 */
#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvConnectionPointSet.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "ports/Directions.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/Views.h"

/// Gives a port a connection point for a direction that it lacks.
class ZemEOrvConnectionPointFactory final : public ZemIOrvConnectionPointFactory {
public:
    ZemBaseUnknown_var CreateConnectionPoint(const ZemMathVector2D& direction, const ZemMathPoint2D& position) override
    {
        const ZemMathVector2D unit = direction.Normalized();
        ORV_CHECK(IsDirection(unit) && FitsInView(FrameInView(this), position), {});
        ZemIOrvConnectionPointAccess_var point;
        const HRESULT search =
            ForwardChecked(this, &ZemIOrvConnectionPointManagerAccess::FindConnectionPoint, point, unit);
        // An existing point with this direction gives null, not that point; FindOrCreatePoint
        // searches first for callers that accept either.
        if (FAILED(search) || point) return {};

        point = CreateConnectionPointFeature();
        ORV_CHECK_HANDLE(point, {});
        // This has to follow the creation, because SetOrientation asks the point's port for its
        // siblings.
        ORV_CHECK_CALL(point->SetOrientation(unit), {});
        ORV_CHECK_CALL(point->SetPosition(position), {});
        return point;
    }

private:
    ZemISpecObject_var CreateConnectionPointFeature()
    {
        const ZemISpecObject_var point = InstantiateBeside(this, "OrvConnectionPoint", "OrvConnectionPoint");
        if (!point || FAILED(ForwardChecked(this, &ZemIOrvConnectionPointSet::AddConnectionPoint, point))) return {};
        // The creation is announced only once the port has taken the point.
        ZemTamModelerUndoRedoServices::DispatchTamCreationEvent(point);
        return point;
    }
};

ZEM_REGISTER_BOA(ZemEOrvConnectionPointFactory, ZemIOrvConnectionPointFactory, CodeExtension, "OrvPortInstance");
