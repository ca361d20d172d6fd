/*
 * Creates both ends of a route, links them to it and gives each a main representation. The ends
 * are announced last, when both are complete.
 */
#include "ZemIOrvExtremityFactory.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemRegistration.h"
#include "ports/NewPorts.h"
#include "routes/RouteAttributes.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

using namespace RouteAttributes;

/// Makes the two ends of a route.
class ZemEOrvExtremityFactory final : public ZemIOrvExtremityFactory {
public:
    ZemListValZemBaseUnknown_var CreateExtremities() override
    {
        const ZemListValZemBaseUnknown_var ends{CreateExtremityFeature(), CreateExtremityFeature()};
        // The list counts from 1, so these are its first and second elements. BindExtremities also
        // rejects a null end, which the loops below rely on when they call through the handles.
        ORV_CHECK_CALL(BindExtremities(ends[1], ends[2]), {});
        for (const ZemIOrvPortAccess_var end : ends) ORV_CHECK_CALL(end->SetVisuType(OrvPortGeometries), {});
        // A loop of its own, so that neither end is activated before both have their links,
        // representations and display type.
        for (const ZemBaseUnknown_var& end : ends) ORV_CHECK_CALL(ActivateAndNotifyCreation(end, this), {});
        return ends;
    }

private:
    ZemBaseUnknown_var CreateExtremityFeature() { return InstantiateBeside(this, "OrvExtremity"); }

    HRESULT BindExtremities(const ZemIOrvPortAccess_var& endA, const ZemIOrvPortAccess_var& endB)
    {
        ORV_CHECK_HANDLE(endA && endB, E_UNEXPECTED);
        ORV_PASS_FAILURE(OrvAttribute(this, kExtremityA).SetLink(endA));
        ORV_PASS_FAILURE(OrvAttribute(this, kExtremityB).SetLink(endB));
        ORV_PASS_FAILURE(GiveMainRepresentation(endA));
        return GiveMainRepresentation(endB);
    }
};

ZEM_REGISTER_BOA(ZemEOrvExtremityFactory, ZemIOrvExtremityFactory, CodeExtension, "OrvRoute");
