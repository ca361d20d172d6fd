/*
 * Attaches an object to a viewpoint and updates its tree of reps on request. Both writers and the
 * pick go through GetRep, so they work on the model as it stands at the call.
 */
#include "ZemHostDrawing.h"

#include "ZemCanvas.h"
#include "ZemHostPainter.h"

namespace ZemHost {

Drawing::Drawing(const ZemBaseUnknown_var& object, ZemDisplay display)
{
    ZemVisManager::GetVisManager().AttachTo(object, _viewpoint, display);
}

ZemRepPtr Drawing::GetRep()
{
    const ZemRepPtr top = ZemVisManager::GetVisManager().Update(_viewpoint);
    // Callers dereference the result, so it must not be null.
    return top ? top : std::make_shared<Zem2DBagRep>();
}

HRESULT Drawing::WriteSvg(const std::filesystem::path& file)
{
    return PaintSvg(*GetRep(), file);
}

HRESULT Drawing::WritePng(const std::filesystem::path& file, double pixelsPerUnit)
{
    return PaintPng(*GetRep(), file, pixelsPerUnit);
}

ZemPathElement Drawing::Pick(const ZemMathPoint2D& point, double tolerance)
{
    return ZemVisManager::GetVisManager().Decode(ZemPickAt(*GetRep(), point, tolerance));
}

} // namespace ZemHost
