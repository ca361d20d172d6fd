#pragma once

#include "ZemISpecObject.h"
#include "ZemMathBox2D.h"
#include "ZemMathLists.h"
#include "ZemMathTransformation2D.h"

/// The stored geometry of a shape or an annotation: a placement, and points whose box is centred on its origin. A line
/// or a polyline has its vertices as points; anything else has two opposite corners of its box.
class ZEM_EXPORT ZemHostFigure {
public:
    explicit ZemHostFigure(ZemISpecObject_var feature) : _feature{std::move(feature)} {}

    ZemMathTransformation2D GetPlacement() const;

    /// E_FAIL for a placement that is singular or not finite.
    HRESULT SetPlacement(const ZemMathTransformation2D& placement) const;

    /// In its own frame.
    ZemListValZemMathPoint2D GetPoints() const;
    ZemMathBox2D GetBox() const;

    /// In the frame of its holder.
    ZemListValZemMathPoint2D GetPlacedPoints() const;

    /// Moves its origin to their centre. E_FAIL when there is none, or one is not finite.
    HRESULT SetPlacedPoints(ZemListValZemMathPoint2D points) const;

    /// What a text says.
    ZemUnicodeString GetString() const;
    HRESULT SetString(const ZemUnicodeString& text) const;

    /// Where an arc starts and ends.
    void GetAngles(double& start, double& end) const;

    /// E_FAIL for an angle that is not finite.
    HRESULT SetAngles(double start, double end) const;

private:
    ZemISpecObject_var _feature;
};
