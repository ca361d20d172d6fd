/*
 * Keeps a component's boundaries as links in one attribute and has the factory make them on the
 * first request. The factory stores each one through AddStretchBoundary, so later requests find
 * them in the attribute and create nothing.
 */
#include "ZemIOrvStretchBoundariesFactory.h"
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemRegistration.h"
#include "stretching/StretchAreas.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kBoundaries{"stretchBoundariesList"};
}

/// The boundaries of a component, in the order of the areas. They are made when first asked for.
class ZemEOrvStretchBoundarySet final : public ZemIOrvStretchBoundarySet {
public:
    HRESULT AddStretchBoundary(const ZemBaseUnknown_var& boundary) override
    {
        return OrvAttribute{this, kBoundaries}.SetLink(boundary);
    }

    HRESULT GetStretchBoundaries(ZemListValZemBaseUnknown_var& boundaries) override
    {
        const OrvAttribute stored{this, kBoundaries};
        if (!stored) return E_UNEXPECTED;
        boundaries = stored.GetLinks();
        if (boundaries.IsEmpty())
            boundaries = ForwardOr({}, this, &ZemIOrvStretchBoundariesFactory::CreateStretchBoundaries);
        // Stored and new lists are both checked: an empty list from a failed creation ends here,
        // as does one with three links.
        ORV_CHECK(boundaries.Size() == kStretchAreaCount, E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvStretchBoundarySet, ZemIOrvStretchBoundarySet, CodeExtension, "OrvCompBaseRepresentation");
