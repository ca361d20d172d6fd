/*
 * Converts port directions, port positions and symbol boxes between the frame at the leaf of a
 * path and the one at its top. The getters read the stored value and map it up with LeafToTop; the
 * setters map down with TopToLeaf and store the result. The path is the whole context, so a value
 * read under one path must be written back under the same one to arrive where it was.
 */
#include "ZemOrvCoordConverterWrapper.h"

#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemTamCoordConverter.h"
#include "support/Forwarding.h"

HRESULT ZemOrvCoordConverterWrapper::GetPortOrientationInCtx(const ZemIOrvPort_var& port, const ZemPathElement& path,
                                                             ZemMathVector2D& direction)
{
    ZemMathVector2D stored;
    ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemIOrvPortAccess::GetOrientation, stored));
    // Normalized after mapping, since a scale along the path changes the length: under a scale of
    // 2, (1, 0) becomes (2, 0) and is returned as (1, 0).
    direction = ZemTamCoordConverter{path}.LeafToTop(stored).Normalized();
    return S_OK;
}

HRESULT ZemOrvCoordConverterWrapper::GetPortPositionInCtx(const ZemIOrvPort_var& port, const ZemPathElement& path,
                                                          ZemMathPoint2D& position)
{
    ZemMathPoint2D stored;
    ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemIOrvPortAccess::GetPosition, stored.x, stored.y));
    position = ZemTamCoordConverter{path}.LeafToTop(stored);
    return S_OK;
}

HRESULT ZemOrvCoordConverterWrapper::GetSymbolBoundingBoxInCtx(const ZemIOrvSymbol_var& symbol,
                                                               const ZemPathElement& path, ZemMathPoint2D& lowerLeft,
                                                               ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                                               ZemMathPoint2D& upperRight)
{
    const ZemIOrvBoundingBoxAccess_var box = symbol;
    ORV_CHECK_HANDLE(box, E_UNEXPECTED);
    // Mapping the identity yields the whole leaf-to-top map as one transformation, which the box
    // then applies to its corners. Four corners are needed because a rotation along the path
    // leaves the box no longer parallel to the axes.
    const auto toTop = ZemTamCoordConverter{path}.LeafToTop(ZemMathTransformation2D{});
    // This call returns no status. A symbol whose representations have no box leaves the four
    // points as the caller passed them, and the answer is still S_OK.
    box->GetBoundingBox(toTop, lowerLeft, lowerRight, upperLeft, upperRight);
    return S_OK;
}

HRESULT ZemOrvCoordConverterWrapper::SetPortOrientationFromCtx(const ZemIOrvPort_var& port,
                                                               const ZemMathVector2D& direction,
                                                               const ZemPathElement& path)
{
    // The unit length has to hold in the stored frame, so normalizing comes last: under a scale of
    // 2, (1, 0) maps down to (0.5, 0) and is stored as (1, 0).
    const ZemMathVector2D stored = ZemTamCoordConverter{path}.TopToLeaf(direction).Normalized();
    return ForwardChecked(port.Get(), &ZemIOrvPortAccess::SetOrientation, stored);
}

HRESULT ZemOrvCoordConverterWrapper::SetPortPositionFromCtx(const ZemIOrvPort_var& port, const ZemMathPoint2D& position,
                                                            const ZemPathElement& path)
{
    const ZemMathPoint2D stored = ZemTamCoordConverter{path}.TopToLeaf(position);
    return ForwardChecked(port.Get(), &ZemIOrvPortAccess::SetPosition, stored.x, stored.y);
}
