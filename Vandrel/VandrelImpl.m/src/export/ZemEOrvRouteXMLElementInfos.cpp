/*
 * Supplies the geometry in the XML of a route, with one "Segment" child for each segment that the
 * route's `ZemIOrvRouteDescription` reports. The base class calls it once the identity is written.
 */
#include "ZemIOrvRouteDescription.h"
#include "ZemOrvRouteSegment.h"
#include "ZemOrvSVGBoundingBoxToolbox.h"
#include "ZemRegistration.h"
#include "export/ZemOrvXMLElementInfosAdapter.h"
#include "support/Forwarding.h"

/// Describes a route by its segments, from end A to end B.
class ZemEOrvRouteXMLElementInfos final : public ZemOrvXMLElementInfosAdapter {
    using Toolbox = ZemOrvSVGBoundingBoxToolbox;

    HRESULT FillXMLElement(const ZemIDOMElement_var& element, const ZemIDOMDocument_var& document,
                           double svgHeight) override
    {
        ZemOmxBaseArray<ZemOrvRouteSegment> segments;
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvRouteDescription::GetSegments, segments));
        // The children carry no segment number, so only their order in the element tells them
        // apart. A route without segments adds nothing and still succeeds.
        for (const ZemOrvRouteSegment& segment : segments) {
            double xa = 0, ya = 0, xb = 0, yb = 0;
            // The ends are not sorted as the corners of a box are: Xa may exceed Xb, which keeps
            // the direction of travel.
            Toolbox::ComputeSegmentToSVGFormat(segment.GetStartPoint(), segment.GetEndPoint(), svgHeight, xa, ya, xb,
                                               yb);
            ORV_CHECK_CALL(Toolbox::WriteBoundingBoxOnNode(element, document, "Segment", xa, ya, xb, yb), E_UNEXPECTED);
        }
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvRouteXMLElementInfos, ZemIOrvXMLElementInfos, CodeExtension, "OrvRoute");
