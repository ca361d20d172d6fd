#pragma once

// Makes shapes and annotations. Each is new and has no father yet; it is null when a coordinate is not finite.
// Coordinates are those of the component or view that is to hold it.

#include "ZemIContainer.h"
#include "ZemMathLists.h"

namespace ZemHost {

ZEM_EXPORT ZemBaseUnknown_var CreateRectangle(const ZemIContainer_var& document, const ZemMathPoint2D& center,
                                              double width, double height);
ZEM_EXPORT ZemBaseUnknown_var CreateLine(const ZemIContainer_var& document, const ZemMathPoint2D& start,
                                         const ZemMathPoint2D& end);

/// A closed polyline repeats its first point.
ZEM_EXPORT ZemBaseUnknown_var CreatePolyline(const ZemIContainer_var& document, const ZemListValZemMathPoint2D& points);

/// Runs counter-clockwise, with the angles in radians; by default a full circle. Its box is always the full circle's.
ZEM_EXPORT ZemBaseUnknown_var CreateArc(const ZemIContainer_var& document, const ZemMathPoint2D& center, double radius,
                                        double startAngle = 0, double endAngle = 2 * ZemPI);

/// One line of text. Its box is as high as `height`, and as wide as average characters would make it.
ZEM_EXPORT ZemBaseUnknown_var CreateText(const ZemIContainer_var& document, const ZemUnicodeString& text,
                                         const ZemMathPoint2D& center, double height);

/// The frame of a picture.
ZEM_EXPORT ZemBaseUnknown_var CreatePicture(const ZemIContainer_var& document, const ZemMathPoint2D& center,
                                            double width, double height);

/// Adds a shape to a view root, a representation, or the main representation of a component, and activates it.
ZEM_EXPORT HRESULT AddShape(const ZemBaseUnknown_var& holder, const ZemBaseUnknown_var& shape);

/// The same for a text.
ZEM_EXPORT HRESULT AddText(const ZemBaseUnknown_var& holder, const ZemBaseUnknown_var& text);

} // namespace ZemHost
