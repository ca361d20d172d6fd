/*
 * Makes the four stretch boundaries of a component, links them to it and activates them. The
 * boundary set of the same component calls this when its list is empty, and each new boundary goes
 * back to that set through AddStretchBoundary. Any failure yields an empty list, which the set
 * then rejects for its size.
 */
#include "ZemIModelEvents.h"
#include "ZemIOrvStretchBoundariesFactory.h"
#include "ZemIOrvStretchBoundaryAccess.h"
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemITamComponentActivation.h"
#include "ZemRegistration.h"
#include "stretching/StretchAreas.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/Switches.h"

namespace {
constexpr std::string_view kStartUp = "OrvStretchBoundary";
}

/// Gives a component its four boundaries, all through its origin.
class ZemEOrvStretchBoundariesFactory final : public ZemIOrvStretchBoundariesFactory {
public:
    ZemListValZemBaseUnknown_var CreateStretchBoundaries() override
    {
        // The right boundary too starts out horizontal; it turns upright when the boundaries are first updated.
        ZemListValZemBaseUnknown_var boundaries;
        // The order is that of the areas: top, bottom, right, left. The boundaries are linked in
        // this order, so changing it would give an area the wrong boundary.
        for (const ZemMathVector2D& direction :
             {kHorizontalBoundary, kHorizontalBoundary, kHorizontalBoundary, kVerticalBoundary}) {
            const ZemIOrvStretchBoundaryAccess_var boundary = InstantiateBeside(this, kStartUp, kStartUp);
            ORV_CHECK_HANDLE(boundary, {});
            if (FAILED(ForwardChecked(this, &ZemIOrvStretchBoundarySet::AddStretchBoundary, boundary))) return {};
            boundary->SetPosition({});
            boundary->SetDirection(direction);
            boundaries.Append(boundary);
        }
        // Activation waits until all four are linked, placed and directed.
        for (const ZemBaseUnknown_var& boundary : boundaries)
            if (FAILED(Activate(boundary))) return {};
        return boundaries;
    }

private:
    HRESULT Activate(const ZemBaseUnknown_var& boundary)
    {
        ORV_PASS_FAILURE(ForwardChecked(boundary.Get(), &ZemITamComponentActivation::Activate));
        // With the switch on, a boundary that cannot be shown counts as a failure too, and the
        // caller gets no boundaries.
        if (OrvSwitches::kShowStretchBoundaries) ORV_CHECK_HANDLE(ZemDispatch(ZemCreate(boundary, this)), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvStretchBoundariesFactory, ZemIOrvStretchBoundariesFactory, CodeExtension,
                 "OrvCompBaseRepresentation");
