/*
 * Supplies the geometry in the XML of a symbol or port; the base class writes the identity first
 * and then calls `FillXMLElement`. The corners of the object's own box are carried into the view,
 * reduced to an upright box with y counted downwards, and appended as one "BoundingBox" child.
 */
#include "ZemOrvChecks.h"
#include "ZemOrvSVGBoundingBoxToolbox.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemRegistration.h"
#include "export/ZemOrvXMLElementInfosAdapter.h"
#include "placement/BoxCorners.h"

/// Describes a symbol or a port by its box in the view.
class ZemEOrvCompInstanceXMLElementInfos final : public ZemOrvXMLElementInfosAdapter {
    using Toolbox = ZemOrvSVGBoundingBoxToolbox;

    HRESULT FillXMLElement(const ZemIDOMElement_var& element, const ZemIDOMDocument_var& document,
                           double svgHeight) override
    {
        ZemMathTransformation2D toView;
        ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(this, toView), E_UNEXPECTED);
        const ZemIOrvBoundingBoxAccess_var box = this;
        ORV_CHECK_HANDLE(box, E_UNEXPECTED);
        // All four corners are needed, since a turned placement can make any of them the extreme
        // one. For a square turned by 45 degrees, the two ends of one diagonal share their x, and
        // a box around them alone would have no width.
        const BoxCorners corners = CornersOf(*box, toView);

        double xa = 0, ya = 0, xb = 0, yb = 0;
        const auto& [first, second, third, fourth] = corners;
        Toolbox::ComputeBoundingBoxToSVGFormat(first.x, first.y, second.x, second.y, third.x, third.y, fourth.x,
                                               fourth.y, svgHeight, xa, ya, xb, yb);
        ORV_CHECK_CALL(Toolbox::WriteBoundingBoxOnNode(element, document, "BoundingBox", xa, ya, xb, yb), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvCompInstanceXMLElementInfos, ZemIOrvXMLElementInfos, CodeExtension, "OrvCompInstance");
