/*
 * Makes new shapes and annotations in a document, then puts them under a holder in a second step.
 * Each maker reduces its geometry to points and passes them to CreateFigure, which either returns
 * a feature with those points or removes it again. AddShape and AddText then hand the feature to
 * the interface its holder answers, and activate it.
 */
#include "ZemHostShapes.h"

#include "ZemGraphicPrimitives.h"
#include "ZemHostFigure.h"
#include "ZemHostViews.h"
#include "ZemIAnnSet.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrv2DShapeSet.h"
#include "ZemOrvSymbolServices.h"
#include "ZemOrvSymbolStretchServices.h"

namespace {

// Points that are refused, as an empty list or one with a coordinate that is not finite, give
// null, and the feature just made is deleted so that the document does not keep one without
// geometry.
ZemISpecObject_var CreateFigure(const ZemIContainer_var& document, const char* lateType,
                                const ZemListValZemMathPoint2D& points)
{
    const ZemISpecObject_var figure = ZemHost::CreateFeature(document, lateType);
    if (!figure || SUCCEEDED(ZemHostFigure{figure}.SetPlacedPoints(points))) return figure;
    figure->Delete();
    return {};
}

// A center of (10, 5) with width 4 and height 2 gives (8, 4) and (12, 6).
ZemListValZemMathPoint2D Corners(const ZemMathPoint2D& center, double width, double height)
{
    const ZemMathVector2D half{width / 2, height / 2};
    return {center - half, center + half};
}

} // namespace

ZemBaseUnknown_var ZemHost::CreateRectangle(const ZemIContainer_var& document, const ZemMathPoint2D& center,
                                            double width, double height)
{
    return CreateFigure(document, "OrvRectangle", Corners(center, width, height));
}

ZemBaseUnknown_var ZemHost::CreateLine(const ZemIContainer_var& document, const ZemMathPoint2D& start,
                                       const ZemMathPoint2D& end)
{
    return CreateFigure(document, "OrvLine", {start, end});
}

ZemBaseUnknown_var ZemHost::CreatePolyline(const ZemIContainer_var& document, const ZemListValZemMathPoint2D& points)
{
    return CreateFigure(document, "OrvPolyline", points);
}

ZemBaseUnknown_var ZemHost::CreateArc(const ZemIContainer_var& document, const ZemMathPoint2D& center, double radius,
                                      double startAngle, double endAngle)
{
    // One test covers both angles: the difference is not finite when either is not, as infinity
    // less infinity is NaN. It comes first, so that no feature has been made yet.
    if (!std::isfinite(endAngle - startAngle)) return {};
    const ZemISpecObject_var arc = CreateFigure(document, "OrvArc", Corners(center, 2 * radius, 2 * radius));
    ZemHostFigure{arc}.SetAngles(startAngle, endAngle);
    return arc;
}

ZemBaseUnknown_var ZemHost::CreateText(const ZemIContainer_var& document, const ZemUnicodeString& text,
                                       const ZemMathPoint2D& center, double height)
{
    // Only the width comes from the text; the height is the caller's.
    const double width = Zem2DGeometricTextGP::Measure(text, height).x;
    const ZemISpecObject_var annotation = CreateFigure(document, "GolText", Corners(center, width, height));
    ZemHostFigure{annotation}.SetString(text);
    return annotation;
}

ZemBaseUnknown_var ZemHost::CreatePicture(const ZemIContainer_var& document, const ZemMathPoint2D& center, double width,
                                          double height)
{
    return CreateFigure(document, "GolPicture", Corners(center, width, height));
}

HRESULT ZemHost::AddShape(const ZemBaseUnknown_var& holder, const ZemBaseUnknown_var& shape)
{
    const ZemIOrv2DShapeSet_var shapes = holder;
    // Both are checked before the holder's list changes.
    if (!shapes || !ZemIOrv2DShapeAccess_var{shape}) return E_INVALIDARG;
    HRESULT result = shapes->AddShape(shape);
    // The shape gets its father from the holder, so activation has to follow the adding; the
    // stretch boundaries come last, and a failure skips the steps after it.
    if (SUCCEEDED(result)) result = ZemOrvSymbolServices::ActivateAndDispatchToFather(shape);
    return FAILED(result) ? result : ZemOrvSymbolStretchServices::ComputeStretchBoundaries(shape);
}

HRESULT ZemHost::AddText(const ZemBaseUnknown_var& holder, const ZemBaseUnknown_var& text)
{
    const ZemIAnnSet_var annotations = holder;
    if (!annotations || !text) return E_INVALIDARG;
    const HRESULT result = annotations->AddAnnotation(text.Get());
    return FAILED(result) ? result : ZemOrvSymbolServices::ActivateAndDispatchToFather(text);
}
