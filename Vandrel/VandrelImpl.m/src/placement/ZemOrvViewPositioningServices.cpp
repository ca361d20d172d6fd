#include "ZemOrvViewPositioningServices.h"

#include "ZemIOrvPortAccess.h"
#include "ZemIPLMNavInstance.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamPosition2D.h"
#include "ZemTamCoordConverter.h"
#include "support/Forwarding.h"

namespace {

enum class Frame { OfObject, OfParent };

/// Sets `converter` to convert from a frame to the sheet, and `offset` to what leads from there back to the view.
HRESULT InitCoordConverterFromView(const ZemBaseUnknown_var& object, ZemTamCoordConverter& converter,
                                   ZemMathVector2D& offset, Frame frame)
{
    ZemPathElement path;
    ORV_PASS_FAILURE(ForwardChecked(object.Get(), &ZemITamBuildPathFromView::BuildPath, path));
    if (const auto instance = path.FindElement<ZemIPLMNavInstance>()) {
        ZemMathVector2D viewPosition;
        ORV_PASS_FAILURE(
            ForwardChecked(instance.Get(), &ZemITamPosition2D::GetPosition, viewPosition.x, viewPosition.y));
        offset = -viewPosition;
    }
    if (frame == Frame::OfParent) path.RemoveElement(object);
    converter.ModifyBasePath(path);
    return S_OK;
}

HRESULT RetrieveMatrixInView(const ZemBaseUnknown_var& object, Frame frame, ZemMathTransformation2D& matrix)
{
    ZemTamCoordConverter converter;
    ZemMathVector2D offset;
    ORV_CHECK_CALL(InitCoordConverterFromView(object, converter, offset, frame), E_UNEXPECTED);
    const ZemMathTransformation2D onSheet = converter.LeafToTop(ZemMathTransformation2D{});
    matrix = {onSheet.GetMatrix(), onSheet.GetVector() + offset};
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
    inView = matrix * inParent;
    return S_OK;
}

HRESULT ZemOrvViewPositioningServices::RetrievePositionInView(const ZemBaseUnknown_var& object,
                                                              ZemMathPoint2D& position)
{
    ZemMathTransformation2D matrix;
    ORV_PASS_FAILURE(RetrieveMatrixInView(object, Frame::OfObject, matrix));
    ZemMathPoint2D point;
    if (const ZemIOrvPortAccess_var port = object) port->GetConnectionPointPosition(point);
    position = matrix * point;
    return S_OK;
}
