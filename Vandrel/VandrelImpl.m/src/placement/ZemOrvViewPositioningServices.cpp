/*
 * Works out where an object, its parent's frame, a direction or a position lies in view
 * coordinates. ReadPathFromView supplies the path to the object and the offset from sheet to view,
 * and MatrixInView combines them into one map. Whether that map includes the object's own
 * placement depends on whether the object is still on the path, so the parent's map comes from the
 * same path with the object removed.
 */
#include "ZemOrvViewPositioningServices.h"

#include "ZemIOrvPortAccess.h"
#include "ZemIPLMNavInstance.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamPosition2D.h"
#include "ZemTamCoordConverter.h"
#include "support/Forwarding.h"

namespace {

// Says whether the map starts in the object's own frame, and so includes its placement, or in its
// parent's.
enum class Frame { OfObject, OfParent };

/// Sets `path` to the path from the view to the object, and `offset` to what leads from the sheet back to the view.
HRESULT ReadPathFromView(const ZemBaseUnknown_var& object, ZemPathElement& path, ZemMathVector2D& offset)
{
    ORV_PASS_FAILURE(ForwardChecked(object.Get(), &ZemITamBuildPathFromView::BuildPath, path));
    // Without such an instance on the path, `offset` keeps what the caller passed, which is a
    // default vector in both callers.
    if (const auto instance = path.FindElement<ZemIPLMNavInstance>()) {
        ZemMathVector2D viewPosition;
        ORV_PASS_FAILURE(
            ForwardChecked(instance.Get(), &ZemITamPosition2D::GetPosition, viewPosition.x, viewPosition.y));
        // Negated because sheet coordinates include the position of the view: with the view at
        // (100, 50), the sheet point (120, 60) is (20, 10) in the view.
        offset = -viewPosition;
    }
    return S_OK;
}

/// The map from the frame of the leaf of the path to the view.
ZemMathTransformation2D MatrixInView(const ZemPathElement& path, const ZemMathVector2D& offset)
{
    const ZemMathTransformation2D onSheet = ZemTamCoordConverter{path}.LeafToTop(ZemMathTransformation2D{});
    // The offset only shifts, so it is added to the vector and the matrix part is kept: rotation
    // and scale are the same on the sheet and in the view.
    return {onSheet.GetMatrix(), onSheet.GetVector() + offset};
}

HRESULT RetrieveMatrixInView(const ZemBaseUnknown_var& object, Frame frame, ZemMathTransformation2D& matrix)
{
    ZemPathElement path;
    ZemMathVector2D offset;
    ORV_CHECK_CALL(ReadPathFromView(object, path, offset), E_UNEXPECTED);
    // With the object taken off, its parent is the leaf from which the path is mapped.
    if (frame == Frame::OfParent) path.RemoveElement(object);
    matrix = MatrixInView(path, offset);
    return S_OK;
}

} // namespace

HRESULT ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(const ZemBaseUnknown_var& object,
                                                                  ZemMathTransformation2D& matrix)
{
    return RetrieveMatrixInView(object, Frame::OfObject, matrix);
}

HRESULT ZemOrvViewPositioningServices::RetrieveOrientationInView(const ZemBaseUnknown_var& object,
                                                                 const ZemMathVector2D& inParent,
                                                                 ZemMathVector2D& inView)
{
    ZemMathTransformation2D matrix;
    ORV_PASS_FAILURE(RetrieveMatrixInView(object, Frame::OfParent, matrix));
    // The direction is given in the parent's frame, so the object's own placement must stay out of
    // the map. The result is not normalized, and a scale along the path shows in its length.
    inView = matrix * inParent;
    return S_OK;
}

HRESULT ZemOrvViewPositioningServices::RetrievePositionInView(const ZemBaseUnknown_var& object,
                                                              ZemMathPoint2D& position)
{
    ZemMathTransformation2D matrix;
    ORV_PASS_FAILURE(RetrieveMatrixInView(object, Frame::OfObject, matrix));
    position = PositionInView(object, matrix);
    return S_OK;
}

HRESULT ZemOrvViewPositioningServices::RetrieveObjectAndParentMatricesInView(const ZemBaseUnknown_var& object,
                                                                             ZemMathTransformation2D& ofObject,
                                                                             ZemMathTransformation2D& ofParent)
{
    ZemPathElement path;
    ZemMathVector2D offset;
    ORV_CHECK_CALL(ReadPathFromView(object, path, offset), E_UNEXPECTED);
    // Has to be computed before the removal below, which changes the path in place. Building the
    // path once serves both maps.
    ofObject = MatrixInView(path, offset);
    path.RemoveElement(object);
    ofParent = MatrixInView(path, offset);
    return S_OK;
}

ZemMathPoint2D ZemOrvViewPositioningServices::PositionInView(const ZemBaseUnknown_var& object,
                                                             const ZemMathTransformation2D& ofObject)
{
    ZemMathPoint2D point;
    // A port is located by its connection point, given in the port's own frame; anything else is
    // located by its origin, the default point.
    if (const ZemIOrvPortAccess_var port = object) port->GetConnectionPointPosition(point);
    return ofObject * point;
}
