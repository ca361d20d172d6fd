/*
 * Turns a rep into an image with one painter kept for the whole process, after checking the
 * painter and both sides.
 */
#include "ZemTamCatalogPreviewAdapter.h"

#include "ZemRep.h"

namespace {

constexpr float kLargestSide = 4096;

// Null is a constant initialiser, in place before a static of another file can call `SetPainter`,
// so it never overwrites a painter.
ZemTamCatalogPreviewAdapter::Painter hostPainter = nullptr;

bool IsSide(float pixels)
{
    // NaN fails these comparisons too, so it never reaches the casts to int.
    return pixels >= 1 && pixels <= kLargestSide;
}

} // namespace

bool ZemTamCatalogPreviewAdapter::SetPainter(Painter painter)
{
    hostPainter = painter;
    return true;
}

HRESULT ZemTamCatalogPreviewAdapter::BuildPreview(const Zem2DRep& rep, float width, float height,
                                                  std::unique_ptr<ZemPixelImage>& image)
{
    if (!hostPainter || !IsSide(width) || !IsSide(height)) return E_FAIL;
    // The casts drop the fraction: a width of 100.9 asks for 100 pixels.
    image = hostPainter(rep, static_cast<int>(width), static_cast<int>(height), GetSheetBackgroungColor());
    return image ? S_OK : E_FAIL;
}
