#pragma once

#include "ZemHandle.h"
#include "ZemPixelImage.h"

ZEM_DECLARE_HANDLE(PLMICatalogPreview);

/// The picture by which a catalog shows one of its entries.
class ZEM_EXPORT PLMICatalogPreview : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(PLMICatalogPreview);

public:
    /// Makes an image of that size in pixels. E_UNEXPECTED unless `image` is null; E_FAIL when none can be made.
    virtual HRESULT GetPreviewImage(float width, float height, std::unique_ptr<ZemPixelImage>& image) = 0;
};
