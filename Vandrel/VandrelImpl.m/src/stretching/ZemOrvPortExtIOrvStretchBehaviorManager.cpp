/*
 * Lets a port take part in the stretch of its symbol by reading its position, having the stretch
 * services compute a new one and writing that back. A symbol's stretch calls Stretch first, then
 * RefocusPosition if the origin follows. The shrink check uses GetStretchPoints to tell whether
 * the port stays or moves.
 */
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvStretchBehaviorManager.h"
#include "ZemOrvSymbolStretchServices.h"
#include "ZemRegistration.h"
#include "stretching/StretchAreas.h"
#include "support/Forwarding.h"

/// A port follows a stretch as a single point, its position.
class ZemOrvPortExtIOrvStretchBehaviorManager final : public ZemIOrvStretchBehaviorManager {
    using Services = ZemOrvSymbolStretchServices;

public:
    HRESULT Stretch(ZemIOrvStretchMediator* mediator) override
    {
        ORV_CHECK_POINTER(mediator, E_UNEXPECTED);
        ZemMathPoint2D position;
        ORV_PASS_FAILURE(ReadPosition(position));

        // Between the boundaries a port moves only if the zone scales; there, and on the fixed
        // side, it otherwise keeps its position and nothing is written.
        if (mediator->IsPointInMovableArea(position, false))
            Services::ComputePointInMovableArea(mediator, position);
        else if (mediator->IsPointBetweenBoundaries(position, false) &&
                 mediator->GetStretchableAreaBehavior() == kZoneScales)
            Services::ComputePointBetweenBoundaries(mediator, position);
        else
            return S_OK;
        return WritePosition(position);
    }

    HRESULT RefocusPosition(ZemIOrvStretchMediator* mediator) override
    {
        ORV_CHECK_POINTER(mediator, E_UNEXPECTED);
        ZemMathPoint2D position;
        // Read afresh, so that the refocusing starts from the position that Stretch has written.
        ORV_PASS_FAILURE(ReadPosition(position));
        Services::RefocusInternalComponentPosition(mediator, position);
        return WritePosition(position);
    }

    ZemListValZemMathPoint2D GetStretchPoints() override
    {
        ZemMathPoint2D position;
        // Without a point the shrink check counts the port among the components that stay.
        if (FAILED(ReadPosition(position))) return {};
        return {position};
    }

private:
    HRESULT ReadPosition(ZemMathPoint2D& position)
    {
        return ForwardChecked(this, &ZemIOrvPortAccess::GetPosition, position.x, position.y);
    }

    HRESULT WritePosition(const ZemMathPoint2D& position)
    {
        return ForwardChecked(this, &ZemIOrvPortAccess::SetPosition, position.x, position.y);
    }
};

ZEM_REGISTER_BOA(ZemOrvPortExtIOrvStretchBehaviorManager, ZemIOrvStretchBehaviorManager, CodeExtension,
                 "OrvPortInstance");
