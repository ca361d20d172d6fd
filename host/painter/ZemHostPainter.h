#pragma once

// Paints a tree of reps, framed to fit all that it draws. One unit of the tree is a millimetre on paper.

#include "ZemPixelImage.h"
#include "ZemRep.h"

#include <filesystem>

namespace ZemHost {

/// E_FAIL when the file cannot be written, as when its name holds a NUL.
ZEM_EXPORT HRESULT PaintSvg(const ZemRep& top, const std::filesystem::path& file);

/// A picture that would be too large at `pixelsPerUnit` is scaled down. E_FAIL also when that is not above 0.
ZEM_EXPORT HRESULT PaintPng(const ZemRep& top, const std::filesystem::path& file, double pixelsPerUnit);

/// Centred in an image of that size on a background given as 0xRRGGBB; null when no such image can be made.
ZEM_EXPORT std::unique_ptr<ZemPixelImage> PaintImage(const ZemRep& top, int width, int height,
                                                     std::uint32_t background);

} // namespace ZemHost
