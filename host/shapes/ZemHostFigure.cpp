/*
 * Keeps the geometry of a figure in attributes of its feature: the placement as six coefficients,
 * the points as a flat list of x and y in the figure's own frame. The getters read the attributes
 * anew at each call. SetPlacedPoints takes points in the holder's frame, stores them centred on
 * the origin and leaves the shift to SetPlacement, which announces the change. The radii of arcs
 * and the moving of centres rely on that centring.
 */
#include "ZemHostFigure.h"

#include "ZemIModelEvents.h"
#include "ZemTamPositioningToolbox.h"

namespace {

const ZemAttributeName kPlacement{"placement"};
const ZemAttributeName kPoints{"points"};
const ZemAttributeName kString{"string"};
const ZemAttributeName kAngles{"angles"};

template <class Visit>
void ForEachPoint(const ZemISpecObject_var& figure, Visit visit)
{
    const ZemISpecAttrKey stored{figure, kPoints};
    // Steps through pairs from position 1. A last value without a partner is ignored: with five
    // values the loop visits 1 and 3 and stops at 5.
    for (int position = 1, size = stored.Size(); position < size; position += 2)
        visit({stored.GetReal(position), stored.GetReal(position + 1)});
}

} // namespace

ZemMathTransformation2D ZemHostFigure::GetPlacement() const
{
    const ZemISpecAttrKey stored{_feature, kPlacement};
    double coefficients[6];
    for (int position = 1; double& coefficient : coefficients) coefficient = stored.GetReal(position++);
    return stored.HasValue() ? ZemMathTransformation2D::FromCoef(coefficients) : ZemMathTransformation2D{};
}

HRESULT ZemHostFigure::SetPlacement(const ZemMathTransformation2D& placement) const
{
    // Checked before the write, so a refused placement leaves the old one in force and sends no
    // event.
    if (FAILED(ZemTamPositioningToolbox::CheckMatrix(placement))) return E_FAIL;
    double coefficients[6];
    placement.GetCoef(coefficients);
    const HRESULT result =
        ZemISpecAttrKey{_feature, kPlacement}.SetReals({std::begin(coefficients), std::end(coefficients)});
    // Sent after the write, so that a listener reading the figure finds the new placement.
    ZemDispatch(ZemModify{_feature});
    return result;
}

ZemListValZemMathPoint2D ZemHostFigure::GetPoints() const
{
    ZemListValZemMathPoint2D points;
    ForEachPoint(_feature, [&](const ZemMathPoint2D& point) { points.Append(point); });
    return points;
}

ZemMathBox2D ZemHostFigure::GetBox() const
{
    ZemMathBox2D box;
    ForEachPoint(_feature, [&](const ZemMathPoint2D& point) { box.Include(point); });
    return box;
}

ZemListValZemMathPoint2D ZemHostFigure::GetPlacedPoints() const
{
    const ZemMathTransformation2D placement = GetPlacement();
    ZemListValZemMathPoint2D points = GetPoints();
    for (ZemMathPoint2D& point : points) point = placement * point;
    return points;
}

HRESULT ZemHostFigure::SetPlacedPoints(ZemListValZemMathPoint2D points) const
{
    const ZemMathTransformation2D placement = GetPlacement();
    for (ZemMathPoint2D& point : points) point = placement.Inverse() * point;
    // The middle of the surrounding box, not the mean of the points: x values of 0, 1 and 10 give
    // 5.
    const ZemMathVector2D center = ZemMathBox2D::Around(points).Center().AsVector();

    ZemRawColldouble coordinates;
    for (const ZemMathPoint2D& point : points) {
        // Tests the difference, which can overflow even when both operands are finite. Nothing has
        // been written yet, so the figure stays as it was.
        if (!IsFinite(point - center)) return E_FAIL;
        coordinates.AppendAll({point.x - center.x, point.y - center.y});
    }
    if (points.IsEmpty() || FAILED(ZemISpecAttrKey(_feature, kPoints).SetReals(coordinates))) return E_FAIL;
    // The shift stands on the right because it is in the figure's own frame and has to act before
    // the old placement; that way the centred points land where the caller put them.
    return SetPlacement(placement * ZemMathTransformation2D{center});
}

ZemUnicodeString ZemHostFigure::GetString() const
{
    return ZemISpecAttrKey{_feature, kString}.GetString();
}

HRESULT ZemHostFigure::SetString(const ZemUnicodeString& text) const
{
    return ZemISpecAttrKey{_feature, kString}.SetString(text);
}

void ZemHostFigure::GetAngles(double& start, double& end) const
{
    const ZemISpecAttrKey stored{_feature, kAngles};
    start = stored.GetReal(1);
    end = stored.GetReal(2);
}

HRESULT ZemHostFigure::SetAngles(double start, double end) const
{
    // Both angles are tested before either is stored, so a bad one cannot leave a half-changed
    // pair.
    if (!std::isfinite(start) || !std::isfinite(end)) return E_FAIL;
    return ZemISpecAttrKey{_feature, kAngles}.SetReals({start, end});
}
