#pragma once

#include "ZemIDOMDocument.h"
#include "ZemMathPoint2D.h"

/// Converts from view coordinates to those of an SVG picture, whose y axis points down from its top at `svgHeight`.
class VANDREL_EXPORT ZemOrvSVGBoundingBoxToolbox {
public:
    /// The top left corner (xa, ya) and the bottom right corner (xb, yb) of the box around four points, each given
    /// as x and then y.
    static HRESULT ComputeBoundingBoxToSVGFormat(double x1, double y1, double x2, double y2, double x3, double y3,
                                                 double x4, double y4, double svgHeight, double& xa, double& ya,
                                                 double& xb, double& yb);

    /// The start (xa, ya) and the end (xb, yb) of a segment.
    static HRESULT ComputeSegmentToSVGFormat(const ZemMathPoint2D& start, const ZemMathPoint2D& end, double svgHeight,
                                             double& xa, double& ya, double& xb, double& yb);

    /// Appends an element with the attributes "Xa", "Ya", "Xb" and "Yb", each with at most six significant digits and
    /// a decimal point whatever the locale. E_UNEXPECTED when the document refuses any of it.
    static HRESULT WriteBoundingBoxOnNode(const ZemIDOMNode_var& node, const ZemIDOMDocument_var& document,
                                          const ZemUnicodeString& name, double xa, double ya, double xb, double yb);
};
