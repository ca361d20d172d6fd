#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvConnectionPointSet.h"
#include "ZemIOrvPort.h"
#include "ZemRegistration.h"
#include "ports/PortAttributes.h"
#include "support/OrvAttribute.h"

/// The list of connection points of a port.
class ZemEOrvPortOrvConnectionPointSet final : public ZemIOrvConnectionPointSet {
public:
    HRESULT AddConnectionPoint(const ZemBaseUnknown_var& point) override
    {
        ORV_CHECK_HANDLE(ZemIOrvConnectionPoint_var{point}, E_UNEXPECTED);
        ORV_CHECK(!ZemIOrvPort_var{point}, E_UNEXPECTED);
        return OrvAttribute{this, OrvPortAttributes::kConnectionPoints}.SetLink(point);
    }
};

ZEM_REGISTER_BOA(ZemEOrvPortOrvConnectionPointSet, ZemIOrvConnectionPointSet, CodeExtension, "OrvPortInstance");
