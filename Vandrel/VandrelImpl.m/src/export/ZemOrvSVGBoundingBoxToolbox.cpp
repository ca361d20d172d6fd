/*
 * Turns view coordinates into picture coordinates and writes them as XML attributes. A box is
 * first reduced to its top left and bottom right corners and then takes the same path as a
 * segment, so the y axis is reversed in one place only. The results are plain doubles, and become
 * text only when a node is written.
 */
#include "ZemOrvSVGBoundingBoxToolbox.h"

#include "ZemMathBox2D.h"
#include "ZemOrvChecks.h"
#include "export/XmlElements.h"

#include <charconv>

namespace {

/// What "%g" prints in the "C" locale.
ZemUnicodeString TextOf(double value)
{
    // Six digits in all, not six decimals: 1234.5678 becomes "1234.57", and 1234567 becomes
    // "1.23457e+06".
    constexpr int kSignificantDigits = 6;
    // The literal is as long as the longest result: a sign, six digits with their point, and a
    // three-digit exponent with its sign. `to_chars` writes no terminator, so the text is built
    // from the range up to the returned pointer.
    char text[sizeof "-1.23456e-308"];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::general, kSignificantDigits).ptr};
}

} // namespace

HRESULT ZemOrvSVGBoundingBoxToolbox::ComputeBoundingBoxToSVGFormat(double x1, double y1, double x2, double y2,
                                                                   double x3, double y3, double x4, double y4,
                                                                   double svgHeight, double& xa, double& ya, double& xb,
                                                                   double& yb)
{
    // The corners may come in any order. With (4, 2), (1, 6), (1, 2), (4, 6) and a height of 10,
    // low is (1, 2) and high is (4, 6); the answer is (1, 4) and (4, 8).
    const auto [low, high] =
        ZemMathBox2D::Around(std::array<ZemMathPoint2D, 4>{{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}});
    return ComputeSegmentToSVGFormat({low.x, high.y}, {high.x, low.y}, svgHeight, xa, ya, xb, yb);
}

HRESULT ZemOrvSVGBoundingBoxToolbox::ComputeSegmentToSVGFormat(const ZemMathPoint2D& start, const ZemMathPoint2D& end,
                                                               double svgHeight, double& xa, double& ya, double& xb,
                                                               double& yb)
{
    xa = start.x;
    ya = svgHeight - start.y;
    xb = end.x;
    yb = svgHeight - end.y;
    return S_OK;
}

HRESULT ZemOrvSVGBoundingBoxToolbox::WriteBoundingBoxOnNode(const ZemIDOMNode_var& node,
                                                            const ZemIDOMDocument_var& document,
                                                            const ZemUnicodeString& name, double xa, double ya,
                                                            double xb, double yb)
{
    ORV_CHECK_HANDLE(node && document, E_UNEXPECTED);
    return AppendXmlLeaf(*node, *document, name,
                         {{"Xa", TextOf(xa)}, {"Ya", TextOf(ya)}, {"Xb", TextOf(xb)}, {"Yb", TextOf(yb)}});
}
