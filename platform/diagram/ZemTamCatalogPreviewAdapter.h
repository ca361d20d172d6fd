#pragma once

#include "PLMICatalogPreview.h"

class Zem2DRep;
class ZemRep;

/// The base of catalog previews: it turns reps into pixels with the host's painter.
class ZEM_EXPORT ZemTamCatalogPreviewAdapter : public PLMICatalogPreview {
public:
    /// Fits a tree of reps into an image of that size and background (0xRRGGBB); null when it cannot.
    using Painter = std::unique_ptr<ZemPixelImage> (*)(const ZemRep& top, int width, int height,
                                                       std::uint32_t background);

    /// Answers true, so that it can initialise a static.
    static bool SetPainter(Painter painter);

    /// E_FAIL without a painter, and for a size below one pixel or beyond all reason.
    virtual HRESULT BuildPreview(const Zem2DRep& rep, float width, float height, std::unique_ptr<ZemPixelImage>& image);
    virtual std::uint32_t GetSheetBackgroungColor() const { return 0xFFFFFF; }
};
