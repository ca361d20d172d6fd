#include "ZemIOrvPortReferenceFactory.h"
#include "ZemRegistration.h"
#include "ports/NewPorts.h"
#include "support/Features.h"

/// Makes port references in a container.
class ZemEOrvPortReferenceFactory final : public ZemIOrvPortReferenceFactory {
public:
    ZemIOrvPort_var CreatePortReference() override
    {
        const ZemISpecObject_var reference = InstantiateBeside(this, "OrvPortReference", "OrvPortReference");
        if (reference) GiveMainRepresentation(reference);
        return reference;
    }
};

ZEM_REGISTER_BOA(ZemEOrvPortReferenceFactory, ZemIOrvPortReferenceFactory, CodeExtension, "OrvFeatCont", "Zem2DLCont",
                 "ZemGolCont");
